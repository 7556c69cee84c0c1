/*
 * Draws a drag's label into a pixmap sized to its text.
 */
#include "DragImage.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

namespace studio {

QPixmap DragImage(const QString& first, int others, const QFont& font)
{
    const QString text = others > 0 ? QStringLiteral("%1 +%2").arg(first).arg(others) : first;
    const QFontMetrics metrics(font);
    constexpr int padding = 6;
    // Six pixels each side, three above and below: text 50 by 14 gives 62 by 20.
    const QSize size(metrics.horizontalAdvance(text) + 2 * padding, metrics.height() + padding);
    QPixmap image(size);
    // A new pixmap's pixels are undefined; the rounded corners would show them.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setPen(QColor(40, 80, 160, 220));
    painter.setBrush(QColor(225, 235, 255, 180));
    // The half-pixel inset keeps the outline inside the image.
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(QColor(20, 30, 60, 230));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

} // namespace studio
