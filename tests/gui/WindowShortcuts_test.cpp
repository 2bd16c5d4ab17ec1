// SPDX-License-Identifier: GPL-3.0-or-later
// F1 through the real window: the guide of the build tree or of the
// installation is handed to the opener by a path in the system's own
// separators; a guide that is not there, or that nothing opens, is said,
// never passed over.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "GuiFixture.h"
#include "app/qt/adapters/Guide.h"

namespace {

// Stands in for the desktop's viewer: records what it is given.
class RecordingOpener : public GuideOpener {
  public:
    bool Open(const std::filesystem::path& guide) override {
        opened.push_back(QString::fromStdU16String(guide.u16string()));
        return opens;
    }
    bool opens = true;
    QStringList opened;
};

class TheGuideKey : public GuiFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree.isValid());
        ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("bin")));
        // As Qt names the program's folder: with forward slashes on Windows too.
        programFolder = tree.filePath(QStringLiteral("bin"));
        guidePlaces = GuidePlaces(programFolder.toStdU16String());
        guideOpener = &opener;
        GuiFixture::SetUp();
    }
    // Writes a guide at this path under the tree; returns its path in the
    // system's own separators.
    QString PutGuide(const QString& underTree) {
        const QString path = tree.filePath(underTree);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile guide(path);
        EXPECT_TRUE(guide.open(QIODevice::WriteOnly));
        guide.write("<!DOCTYPE html>\n");
        return QDir::toNativeSeparators(QDir::cleanPath(path));
    }
    void PressF1() { QTest::keyClick(&Window(), Qt::Key_F1); }

    QTemporaryDir tree;
    QString programFolder;
    RecordingOpener opener;
};

TEST_F(TheGuideKey, OpensTheGuideBesideTheProgramByItsNativePath) {
    const QString guide = PutGuide(QStringLiteral("bin/doc/guide.html"));
    PressF1();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.front().toStdString(), guide.toStdString());
#if defined(_WIN32)
    EXPECT_FALSE(opener.opened.front().contains(u'/')) << opener.opened.front().toStdString();
#endif
    EXPECT_TRUE(errors.boxes.empty());
}

#if !defined(_WIN32)
TEST_F(TheGuideKey, OpensTheInstalledGuideOfTheTreeAroundTheProgram) {
    const QString guide = PutGuide(QStringLiteral("share/doc/kestrune/guide.html"));
    PressF1();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.front().toStdString(), guide.toStdString());
}
#endif

TEST_F(TheGuideKey, SaysWhereItLookedWhenNoGuideIsThere) {
    PressF1();
    EXPECT_TRUE(opener.opened.empty());
    ASSERT_EQ(errors.boxes.size(), 1u);
    EXPECT_EQ(errors.boxes[0].caption, "Kestrune");
    const QString message = QString::fromStdString(errors.boxes[0].message);
    EXPECT_TRUE(message.contains("The guide is not installed")) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(programFolder + "/doc/guide.html")))
        << message.toStdString();
    EXPECT_FALSE(Window().isHidden());
}

TEST_F(TheGuideKey, SaysSoWhenNothingOpensTheGuide) {
    const QString guide = PutGuide(QStringLiteral("bin/doc/guide.html"));
    opener.opens = false;
    PressF1();
    ASSERT_EQ(errors.boxes.size(), 1u);
    const QString message = QString::fromStdString(errors.boxes[0].message);
    EXPECT_TRUE(message.contains("No program on this desktop opens the guide " + guide))
        << message.toStdString();
}

// The program of this build tree, started from there as scripts/run does.
class TheGuideKeyInTheBuildTree : public GuiFixture {
  protected:
    void SetUp() override {
        guidePlaces = GuidePlaces(std::filesystem::u8path(KESTRUNE_PROGRAM_DIR));
        guideOpener = &opener;
        GuiFixture::SetUp();
    }
    RecordingOpener opener;
};

TEST_F(TheGuideKeyInTheBuildTree, OpensTheGuideBuiltWithTheProgramWithEveryPictureItShows) {
    QTest::keyClick(&Window(), Qt::Key_F1);
    ASSERT_EQ(opener.opened.size(), 1)
        << (errors.boxes.empty() ? "" : errors.boxes.front().message);
    const QString guide = opener.opened.front();
    EXPECT_EQ(guide.toStdString(),
              QDir::toNativeSeparators(KESTRUNE_PROGRAM_DIR "/doc/guide.html").toStdString());

    QFile file(guide);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << guide.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains("<title>Kestrune: the operator's guide</title>"));
    // Every picture and link that is no address elsewhere is a file beside it.
    const QDir folder = QFileInfo(guide).dir();
    int pictures = 0;
    const QRegularExpression target(QStringLiteral("(src|href)=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& found : target.globalMatch(html)) {
        const QString name = found.captured(2);
        if (name.startsWith("http://") || name.startsWith("https://") || name.startsWith('#')) {
            continue;
        }
        pictures += found.captured(1) == "src" ? 1 : 0;
        EXPECT_TRUE(QFileInfo(folder, name).isFile()) << name.toStdString();
    }
    EXPECT_GT(pictures, 1);
}

}  // namespace
