// SPDX-License-Identifier: GPL-3.0-or-later
// F1 through the real window: the installed guide opens with the desktop's
// handler for files; a guide that is not there is said, never passed over.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>

#include "GuiFixture.h"
#include "app/qt/adapters/Guide.h"

namespace {

// Stands in for the desktop's handler of file addresses.
class FileHandler : public QObject {
    Q_OBJECT
  public:
    FileHandler() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~FileHandler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;

  public slots:
    void Open(const QUrl& url) { opened << url; }
};

class TheGuideKey : public GuiFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree.isValid());
        ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("bin")));
        guidePlaces = GuidePlaces(tree.filePath(QStringLiteral("bin")).toStdString());
        GuiFixture::SetUp();
    }
    // The guide where the install tree around bin/ keeps it on this system.
    QString InstallGuide() {
        const QString path = QString::fromStdU16String(guidePlaces.front().u16string());
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile guide(path);
        EXPECT_TRUE(guide.open(QIODevice::WriteOnly));
        guide.write("# Kestrune\n");
        return QFileInfo(guide).canonicalFilePath();
    }
    void PressF1() { QTest::keyClick(&Window(), Qt::Key_F1); }

    QTemporaryDir tree;
    FileHandler desktop;
};

TEST_F(TheGuideKey, OpensTheInstalledGuideWithTheDesktopsHandler) {
    const QString guide = InstallGuide();
    PressF1();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(QFileInfo(desktop.opened.front().toLocalFile()).canonicalFilePath(), guide);
    EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(TheGuideKey, SaysWhereItLookedWhenNoGuideIsInstalled) {
    PressF1();
    EXPECT_TRUE(desktop.opened.empty());
    ASSERT_EQ(errors.boxes.size(), 1u);
    EXPECT_EQ(errors.boxes[0].caption, "Kestrune");
    const std::string& message = errors.boxes[0].message;
    EXPECT_NE(message.find("The guide is not installed"), std::string::npos) << message;
    EXPECT_NE(message.find(guidePlaces.front().string()), std::string::npos) << message;
    EXPECT_FALSE(Window().isHidden());
}

}  // namespace

#include "WindowShortcuts_test.moc"
