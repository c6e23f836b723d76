#pragma once

#include "Responder.h"
#include "SimulatorContext.h"
#include "TlsCertificate.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <QByteArray>
#include <QObject>

struct MHD_Connection;
struct MHD_Daemon;

namespace camsim {

// The camera's web interface: HTTP and HTTPS (libmicrohttpd, a thread per connection) on the
// configured ports, when enabled, on any address of the camera's namespace; on a link shared
// with other cameras, on the camera's own address only, moved with it when it changes.
//
// Per request, in this order: a rebooting camera (online false) and a dropped answer
// (faults.dropAnswers) keep the connection open without a word and close it later; then
// faults.delayMs; faults.cgiErrors answers its status instead of the CGI; an unknown CGI gets
// 404; wrong or missing credentials 401 (basic or digest as the fleet says, users from the
// live camera); faults.endlessAnswers a body that never ends; a non-administrator 403 for
// anything that changes the camera; a native set call that is not a POST 405. Then the CGI
// runs on a snapshot, its change goes into the CameraState and the state dump, the answer
// leaves, and only then does the address move or the camera reboot.
// Every request is one line of the request log (protocol http or https).
class HttpServer final : public QObject, public Responder
{
    Q_OBJECT

public:
    explicit HttpServer(const SimulatorContext& context);
    ~HttpServer() override;

    QString name() const override { return QStringLiteral("http"); }
    bool start(QString* error) override;

    // One libmicrohttpd daemon (HTTP or HTTPS) and what its callbacks need.
    struct Listener
    {
        HttpServer* server = nullptr;
        bool tls = false;
        MHD_Daemon* daemon = nullptr;
    };
    // One request on its way through the callbacks.
    struct Exchange
    {
        QByteArray uri; // as sent, query included
        QByteArray body;
        bool headersSeen = false;
        bool tooLarge = false;
        std::chrono::steady_clock::time_point bodyStarted;
        std::function<void()> afterAnswer; // runs once the answer has left
    };

    int answer(MHD_Connection* connection, const Listener& listener, const char* path,
               const char* method, Exchange& exchange);
    // Takes the next piece of a request body, at the camera's upload speed.
    void receive(Exchange& exchange, const char* data, size_t size) const;

private:
    bool startListeners(QString* error);
    bool startListener(Listener& listener, int port, const QString& ip, QString* error);
    void stopListeners();
    // On a shared link: the listeners follow the camera's address.
    void rebind();
    bool makeCertificate(QString* error);
    // Keeps the calling connection thread waiting until `done` holds, `ms` have passed or the
    // server stops.
    void hold(int ms, const std::function<bool()>& done = {});
    void reboot();
    std::optional<int> configuredError(const QString& path, const QString& action) const;
    void comeBack();
    // Returns once the main thread has handled what was queued to it so far: the state dump
    // of a change is written before the change's answer leaves.
    void waitForMainThread();

    SimulatorContext m_context;
    QString m_realm;
    QByteArray m_digestRandom;
    TlsCredentials m_tls;
    Listener m_http;
    Listener m_https;

    std::mutex m_mutex;
    std::condition_variable m_stopCondition;
    bool m_stopping = false;
};

} // namespace camsim
