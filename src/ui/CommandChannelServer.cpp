#include "ui/CommandChannelServer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <unistd.h>

namespace nvx::ui {

namespace {

constexpr int kAnswerWaitMs = 200;  // a live channel takes a local connection at once

// A text without its line end (LF or CR LF) as bytes.
std::string LineText(QByteArray line) {
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  return line.toStdString();
}

}  // namespace

CommandChannelServer::CommandChannelServer(std::function<void(const std::string&)> received, QObject* parent)
    : QObject(parent), received_(std::move(received)), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &CommandChannelServer::OnConnection);
}

QString CommandChannelServer::DefaultName() { return QStringLiteral("nvx-channel-%1").arg(::getuid()); }

bool CommandChannelServer::Listen(const QString& name) {
  server_->close();
  // Listening would put a new socket in the place of one that another window still answers on.
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(kAnswerWaitMs)) return false;
  QLocalServer::removeServer(name);
  return server_->listen(name);
}

QString CommandChannelServer::FullName() const { return server_->isListening() ? server_->fullServerName() : QString(); }

void CommandChannelServer::OnConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadLines(socket, false); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
      ReadLines(socket, true);
      socket->deleteLater();
    });
    // Text may have arrived with the connection itself.
    if (socket->bytesAvailable() > 0) ReadLines(socket, false);
  }
}

void CommandChannelServer::ReadLines(QLocalSocket* socket, bool atEnd) {
  // A command may wait for the user in a message box, during which the sender may hang up and
  // its socket go away.
  const QPointer<QLocalSocket> alive(socket);
  while (alive && alive->canReadLine()) received_(LineText(alive->readLine()));
  // A last text without a line end counts once the sender has hung up.
  if (alive && atEnd && alive->bytesAvailable() > 0) received_(LineText(alive->readAll()));
}

}  // namespace nvx::ui
