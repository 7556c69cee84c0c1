// Where the studio's Help menu finds its guides: beside an installed
// executable, in the install's documentation folder, and otherwise in the
// source tree, as a studio run from its build tree does.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include "GuidesFolder.h"

namespace {

const QString InstalledGuides = QStringLiteral("share/doc/ZORPLMNavDragDrop/docs");

/// A prefix with bin/ and, when `guide` is not empty, that file in its guides' folder.
class GuidesFolderTest : public ::testing::Test {
protected:
    void Install(const QString& guide)
    {
        ASSERT_TRUE(prefix_.isValid());
        ASSERT_TRUE(QDir(prefix_.path()).mkpath(QStringLiteral("bin")));
        ASSERT_TRUE(QDir(prefix_.path()).mkpath(InstalledGuides));
        if (guide.isEmpty())
            return;
        QFile file(prefix_.filePath(InstalledGuides + QStringLiteral("/") + guide));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    }

    QString Bin() const { return prefix_.filePath(QStringLiteral("bin")); }

    QTemporaryDir prefix_;
};

TEST_F(GuidesFolderTest, AnInstalledStudioOpensTheInstalledGuides)
{
    Install(QStringLiteral("studio.md"));
    EXPECT_EQ(QFileInfo(studio::GuidesFolder(Bin())).canonicalFilePath(),
              QFileInfo(prefix_.filePath(InstalledGuides)).canonicalFilePath());
}

TEST_F(GuidesFolderTest, WithoutInstalledGuidesTheSourceTreesAreOpened)
{
    for (const QString& guide : {QString(), QStringLiteral("deriving.md")}) {
        Install(guide);
        const QString folder = studio::GuidesFolder(Bin());
        EXPECT_FALSE(folder.startsWith(prefix_.path())) << folder.toStdString();
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/studio.md")))
            << folder.toStdString();
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/simulator.md")))
            << folder.toStdString();
    }
}

} // namespace
