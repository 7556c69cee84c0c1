#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include "QtDragMapping.h"
#include "TestProbe.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QString::number(ActionsOfEffects(3)));
    label.show();
    return 0;
}
