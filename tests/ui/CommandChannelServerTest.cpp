// The command channel: sibling programs' texts over a local socket reach the command machine.
#include <QFile>
#include <QLocalSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

#include "CommandWindowSupport.h"
#include "ui/CommandChannelServer.h"
#include "ui/MainWindow.h"

namespace nvx::ui {
namespace {

using test::LineFrom;
using test::Settle;

class CommandChannelServerTest : public test::CommandWindowTest {
 protected:
  void SetUp() override {
    test::CommandWindowTest::SetUp();
    // A channel of this test's own, so that tests running side by side do not meet.
    name = QString::fromStdString((folder / "channel").string());
    ASSERT_TRUE(window->channel().Listen(name));
  }

  // Sends `bytes` and waits until `done` holds.
  template <typename Done>
  bool Send(const QByteArray& bytes, Done done) {
    QLocalSocket sender;
    sender.connectToServer(name);
    if (!sender.waitForConnected(2000)) return false;
    sender.write(bytes);
    sender.waitForBytesWritten(2000);
    sender.disconnectFromServer();
    for (int i = 0; i < 200 && !done(); ++i) QTest::qWait(10);
    return done();
  }

  QString name;
};

TEST_F(CommandChannelServerTest, LoadShapeReadsTheShapeFileAndEndClosesTheWindow) {
  folder.Write("Shape.nvx", "LINE 0, 0, 0, 100, 50, 0, 1, 0, 1, 0\r\n");
  // Two texts in one write, the second without its line end: each is taken.
  ASSERT_TRUE(Send("Unknown|x\r\nLoadShape|", [&] { return Live().size() == 1; }));
  EXPECT_EQ(Live()[0], LineFrom(0, 0, 100, 50));

  ws.DrawingModified = false;  // nothing to ask about on closing
  ASSERT_TRUE(Send("End|", [&] { return !window->isVisible(); }));
}

TEST_F(CommandChannelServerTest, OnlyTheSameUserMayConnectAndALiveChannelIsNotTakenOver) {
  const QString path = window->channel().FullName();
  ASSERT_FALSE(path.isEmpty());
  const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  EXPECT_EQ(QFile(path).permissions() & others, QFile::Permissions()) << path.toStdString();
  EXPECT_TRUE(CommandChannelServer::DefaultName().contains(QString::number(::getuid())));

  CommandChannelServer second([](const std::string&) {});
  EXPECT_FALSE(second.Listen(name)) << "the window still answers on its channel";
}

}  // namespace
}  // namespace nvx::ui
