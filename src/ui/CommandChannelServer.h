// The local socket on which sibling programs send the main window their command texts.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace nvx::ui {

class CommandChannelServer : public QObject {
  Q_OBJECT

 public:
  // `received` gets each line sent, without its line end, as the system's single-byte text.
  CommandChannelServer(std::function<void(const std::string& text)> received, QObject* parent = nullptr);

  // "nvx-channel-" and the user's numeric id: one channel per user, whoever else is logged on.
  static QString DefaultName();

  // Listens on `name`, only for connections of the same user. A socket left behind by a program
  // that ended without closing it is taken over; one that still answers is not. False when the
  // channel could not be opened.
  bool Listen(const QString& name);
  // The socket's full path while listening, else empty.
  QString FullName() const;

 private:
  void OnConnection();
  void ReadLines(QLocalSocket* socket, bool atEnd);

  std::function<void(const std::string&)> received_;
  QLocalServer* server_;
};

}  // namespace nvx::ui
