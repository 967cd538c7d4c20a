#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// A web server on 127.0.0.1 that answers each path with a status and a body;
// a path it does not know gets no answer at all. A reply may declare another
// length than it sends, and a large body of zero bytes is sent only as fast
// as the client takes it, so that the server itself holds little of it.
class TinyWebServer {
 public:
  struct Reply {
    int status = 200;
    QByteArray body;
    qint64 declared = -1;  // the Content-Length sent; -1 for the true length
    qint64 zeros = 0;      // in place of the body, this many zero bytes
  };
  std::map<std::string, Reply> fReplies;
  std::vector<std::string> fRequested;

  TinyWebServer() {
    fServer.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    QObject::connect(&fServer, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = fServer.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(*socket); });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { SendZeros(*socket); });
      }
    });
  }
  std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(fServer.serverPort()) + path;
  }

 private:
  static constexpr qint64 kChunk = 64 * 1024;

  void Answer(QTcpSocket& socket) {
    QByteArray& request = fPending[&socket];
    request += socket.readAll();
    if (!request.contains("\r\n\r\n")) return;
    const std::string path = request.split(' ').value(1).toStdString();
    request.clear();
    fRequested.push_back(path);
    const auto reply = fReplies.find(path);
    if (reply == fReplies.end()) return;
    const Reply& r = reply->second;
    const qint64 length = r.declared >= 0 ? r.declared : r.zeros > 0 ? r.zeros : r.body.size();
    socket.write("HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Length: " +
                 QByteArray::number(length) + "\r\nConnection: close\r\n\r\n" + r.body);
    if (r.zeros > 0) {
      fZerosLeft[&socket] = r.zeros;
      SendZeros(socket);
    } else {
      socket.disconnectFromHost();
    }
  }

  void SendZeros(QTcpSocket& socket) {
    const auto left = fZerosLeft.find(&socket);
    if (left == fZerosLeft.end()) return;
    static const QByteArray chunk(kChunk, '\0');
    while (left->second > 0 && socket.bytesToWrite() < 4 * kChunk) {
      const qint64 n = std::min(left->second, kChunk);
      socket.write(chunk.constData(), n);
      left->second -= n;
    }
    if (left->second == 0) {
      fZerosLeft.erase(left);
      socket.disconnectFromHost();
    }
  }

  QTcpServer fServer;
  std::map<QTcpSocket*, QByteArray> fPending;
  std::map<QTcpSocket*, qint64> fZerosLeft;
};
