/*
 * Serves the camera's CGI calls over HTTP and HTTPS through libmicrohttpd, with one thread per
 * connection. For each request onUri creates an Exchange, and onRequest passes the headers, then
 * feeds body chunks to receive(), then calls answer() once the body is complete. onCompleted runs
 * any deferred step and frees the Exchange. answer() applies the configured faults, the login and
 * access checks and the CGI handler, and writes one log entry per request. Connection threads wait
 * in hold() on m_mutex and m_stopCondition, so stopListeners() can cut those waits short. Work
 * that needs the main thread is queued with QMetaObject::invokeMethod.
 */
#include "HttpServer.h"

#include "CameraState.h"
#include "CgiCatalogue.h"
#include "FaultInjector.h"
#include "HttpLogin.h"
#include "Ipv4.h"
#include "NetworkConfigurator.h"
#include "RequestLog.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <microhttpd.h>
#include <netinet/in.h>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QMetaObject>
#include <QRandomGenerator>
#include <QTimer>
#include <sys/socket.h>
#include <thread>

namespace camsim {

namespace {

// Bodies above this are refused (413); a firmware image is far smaller.
constexpr qsizetype kMaxBody = 64 * 1024 * 1024;
// How much of a body goes into the request log.
constexpr qsizetype kLoggedBody = 4096;
// A dropped answer: the connection stays open this long without a word, longer than the
// wizard's 30-second time-outs.
constexpr int kDroppedHoldMs = 35000;
// Between the answer leaving and the address moving.
constexpr int kAddressChangeDelayMs = 200;

QString loggedText(const QByteArray& bytes)
{
    // Only the first 4096 bytes are logged. A cut inside a multibyte sequence also yields a
    // replacement character and so Latin-1 logging.
    const QByteArray head = bytes.left(kLoggedBody);
    const QString text = QString::fromUtf8(head);
    // Binary content (a firmware image) is logged byte for byte as Latin-1.
    return text.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(head) : text;
}

QString clientAddress(MHD_Connection* connection)
{
    // IPv6 or unknown clients are logged with an empty address. IPv4 ones are logged as "ip:port".
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr || info->client_addr->sa_family != AF_INET)
        return {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(info->client_addr);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    return QStringLiteral("%1:%2").arg(QLatin1String(text)).arg(ntohs(in->sin_port));
}

MHD_Result queue(MHD_Connection* connection, int status, const QByteArray& body)
{
    // MUST_COPY lets the body go out of scope on return. Destroying the response after queueing
    // drops only this function's reference.
    MHD_Response* response = MHD_create_response_from_buffer(
        size_t(body.size()), const_cast<char*>(body.constData()), MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain");
    const MHD_Result result = MHD_queue_response(connection, unsigned(status), response);
    MHD_destroy_response(response);
    return result;
}

// A body that never ends, as a video stream behind a CGI address sends: the same key=value
// line again and again, as fast as the client reads, until the client goes away.
ssize_t endlessBody(void*, uint64_t position, char* buffer, size_t max)
{
    // The line is 23 characters, and the byte index continues from position across calls. Position
    // 30 starts at index 7 ('1'). The callback never reports an end, so only the client leaving
    // stops the stream.
    static constexpr char kLine[] = "frame=0123456789abcdef\n";
    constexpr size_t kLength = sizeof kLine - 1;
    for (size_t i = 0; i < max; ++i)
        buffer[i] = kLine[(position + i) % kLength];
    return ssize_t(max);
}

MHD_Result queueEndless(MHD_Connection* connection)
{
    // MHD_SIZE_UNKNOWN sends no Content-Length, and 16 KiB is the buffer handed to each
    // endlessBody call.
    MHD_Response* response = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 16 * 1024,
                                                               &endlessBody, nullptr, nullptr);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain");
    const MHD_Result result = MHD_queue_response(connection, MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return result;
}

QByteArray statusBody(int status)
{
    // For example, 404 gives "404 Not Found\n".
    return QByteArray::number(status) + ' ' + MHD_get_reason_phrase_for(unsigned(status)) + '\n';
}

void* onUri(void*, const char* uri, MHD_Connection*)
{
    // The URI log callback sees the full URI with its query string, whereas the url given to
    // onRequest has it stripped. The pointer returned here becomes the request's *context.
    auto* exchange = new HttpServer::Exchange;
    exchange->uri = uri;
    return exchange;
}

MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                     const char*, const char* upload, size_t* uploadSize, void** context)
{
    const auto* listener = static_cast<const HttpServer::Listener*>(cls);
    auto* exchange = static_cast<HttpServer::Exchange*>(*context);
    // This is a fallback for a request that reached here without onUri. Its uri then holds the
    // path only, so no query parameters are parsed.
    if (!exchange) {
        exchange = new HttpServer::Exchange;
        exchange->uri = url;
        *context = exchange;
    }
    // The first call for a request carries only the headers, and returning MHD_YES asks for the
    // body.
    if (!exchange->headersSeen) {
        exchange->headersSeen = true;
        return MHD_YES;
    }
    // Setting *uploadSize to 0 tells the library the chunk was consumed. Otherwise it would be
    // offered again.
    if (*uploadSize > 0) {
        listener->server->receive(*exchange, upload, *uploadSize);
        *uploadSize = 0;
        return MHD_YES;
    }
    // This is the call after the whole body has arrived. The int returned by answer() is one of
    // MHD_YES or MHD_NO.
    return MHD_Result(listener->server->answer(connection, *listener, url, method, *exchange));
}

// A slow camera takes a body no faster than it reads it: a small receive buffer keeps the
// sender from handing megabytes to the network at once.
void onConnection(void*, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code)
{
    if (code != MHD_CONNECTION_NOTIFY_STARTED)
        return;
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    // This is installed only when uploads are throttled (uploadBytesPerSecond > 0). Otherwise the
    // kernel's default buffer stays.
    constexpr int kSlowReceiveBuffer = 16 * 1024;
    if (info)
        setsockopt(info->connect_fd, SOL_SOCKET, SO_RCVBUF, &kSlowReceiveBuffer,
                   sizeof kSlowReceiveBuffer);
}

void onCompleted(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode)
{
    // This runs for every termination code, so a deferred address change also happens when the
    // connection fails after the answer was queued.
    auto* exchange = static_cast<HttpServer::Exchange*>(*context);
    if (!exchange)
        return;
    if (exchange->afterAnswer)
        exchange->afterAnswer();
    delete exchange;
    *context = nullptr;
}

CgiRequest cgiRequest(MHD_Connection* connection, const QString& path, const char* method,
                      const HttpServer::Exchange& exchange)
{
    CgiRequest request;
    request.method = QString::fromLatin1(method);
    request.path = path;
    request.body = exchange.body;
    request.contentType =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE);
    // Query parameters come first, and form parameters from the body are appended after them.
    const qsizetype question = exchange.uri.indexOf('?');
    if (question >= 0)
        request.params =
            cgitext::parseParameters(QByteArrayView(exchange.uri).sliced(question + 1));
    // Multipart bodies, such as a firmware upload, are not parsed as a form. Trailing CR/LF is
    // chopped so that the last value carries no newline.
    if (!request.contentType.trimmed().toLower().startsWith("multipart/")) {
        QByteArray form = exchange.body;
        while (form.endsWith('\n') || form.endsWith('\r'))
            form.chop(1);
        request.params += cgitext::parseParameters(form);
    }
    return request;
}

} // namespace

HttpServer::HttpServer(const SimulatorContext& context) : m_context(context)
{
    m_http.server = this;
    m_https.server = this;
    m_https.tls = true;
    // Quotes and backslashes are stripped because the realm goes into a quoted WWW-Authenticate
    // value. An empty manufacturer falls back to "camera".
    m_realm = m_context.config.initial.identity.manufacturer;
    m_realm.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
    if (m_realm.isEmpty())
        m_realm = QStringLiteral("camera");
    // The 32 bytes are filled as 8 quint32 values and feed the digest nonce generation of both
    // listeners.
    m_digestRandom.resize(32);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(m_digestRandom.data()), 8);
}

HttpServer::~HttpServer()
{
    stopListeners();
}

void HttpServer::stopListeners()
{
    {
        // Setting m_stopping and notifying ends every hold() early, so connection threads parked
        // there return and MHD_stop_daemon can finish.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stopCondition.notify_all();
    for (Listener* listener : {&m_http, &m_https}) {
        if (listener->daemon)
            MHD_stop_daemon(listener->daemon);
        listener->daemon = nullptr;
    }
    // m_stopping is reset so that holds after a restart of the listeners wait normally again.
    std::lock_guard lock(m_mutex);
    m_stopping = false;
}

bool HttpServer::start(QString* error)
{
    // Without this, a write to a socket the client has closed could end the process with SIGPIPE.
    if (!MHD_is_feature_supported(MHD_FEATURE_AUTOSUPPRESS_SIGPIPE))
        std::signal(SIGPIPE, SIG_IGN);
    // On a shared link the listeners bind to the camera's own address, so an address change must
    // rebind them.
    if (m_context.link) {
        connect(&m_context.state, &CameraState::changed, this, [this](unsigned what) {
            if (what & StateChange::Address)
                rebind();
        });
    }
    const CameraData camera = m_context.state.snapshot();
    // The certificate is made once, here, for the address at start.
    if (camera.https.enabled && !makeCertificate(error))
        return false;
    return startListeners(error);
}

bool HttpServer::startListeners(QString* error)
{
    const CameraData camera = m_context.state.snapshot();
    // An empty ip means listening on every address of the namespace.
    const QString ip = m_context.link ? camera.address.ip : QString();
    // If HTTP fails to start, HTTPS is not tried.
    if (camera.http.enabled && !startListener(m_http, camera.http.port, ip, error))
        return false;
    return !camera.https.enabled || startListener(m_https, camera.https.port, ip, error);
}

void HttpServer::rebind()
{
    // This runs on the main thread from CameraState::changed. A failure to rebind is only logged
    // and leaves the camera without listeners.
    stopListeners();
    QString error;
    if (!startListeners(&error))
        qWarning("camsim %s: http: %s", qPrintable(m_context.config.name), qPrintable(error));
}

bool HttpServer::makeCertificate(QString* error)
{
    const CameraData camera = m_context.state.snapshot();
    const auto credentials = makeTlsCredentials(camera.certificate, camera.address.ip,
                                                camera.identity.manufacturer, error);
    if (!credentials)
        return false;
    m_tls = *credentials;
    // Kept beside the state dumps, for whoever wants to look at them.
    const QString folder = m_context.outDir + QStringLiteral("/tls");
    QDir().mkpath(folder);
    for (const auto& [suffix, content] : {std::pair{QStringLiteral(".crt"), m_tls.certificatePem},
                                          std::pair{QStringLiteral(".key"), m_tls.keyPem}}) {
        QFile file(folder + QLatin1Char('/') + m_context.config.name + suffix);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0) {
            *error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
    }
    return true;
}

bool HttpServer::startListener(Listener& listener, int port, const QString& ip, QString* error)
{
    unsigned flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD |
                     MHD_USE_POLL | MHD_USE_ERROR_LOG;
    if (listener.tls)
        flags |= MHD_USE_TLS;
    // Address reuse lets a rebind take the same port at once. The nonce counter table holds 1000
    // entries for digest replay checks.
    std::vector<MHD_OptionItem> options = {
        {MHD_OPTION_URI_LOG_CALLBACK, intptr_t(&onUri), nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, intptr_t(&onCompleted), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, 60, nullptr},
        {MHD_OPTION_LISTENING_ADDRESS_REUSE, 1, nullptr},
        {MHD_OPTION_DIGEST_AUTH_RANDOM, intptr_t(m_digestRandom.size()), m_digestRandom.data()},
        {MHD_OPTION_NONCE_NC_SIZE, 1000, nullptr},
    };
    if (m_context.config.faults.uploadBytesPerSecond > 0)
        options.push_back({MHD_OPTION_NOTIFY_CONNECTION, intptr_t(&onConnection), nullptr});
    if (listener.tls) {
        // The PEM buffers belong to m_tls and stay alive as long as the daemon uses them.
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, m_tls.keyPem.data()});
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, m_tls.certificatePem.data()});
    }
    sockaddr_in own{};
    if (!ip.isEmpty()) {
        own.sin_family = AF_INET;
        own.sin_port = htons(std::uint16_t(port));
        // An address that does not parse gives 0, which binds the listener to every address. `own`
        // only needs to live through MHD_start_daemon.
        own.sin_addr.s_addr = htonl(ipv4::parse(ip).value_or(0));
        options.push_back({MHD_OPTION_SOCK_ADDR, 0, &own});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});
    listener.daemon = MHD_start_daemon(flags, std::uint16_t(port), nullptr, nullptr, &onRequest,
                                       &listener, MHD_OPTION_ARRAY, options.data(), MHD_OPTION_END);
    if (!listener.daemon) {
        *error = QStringLiteral("cannot serve %1 on %2port %3")
                     .arg(listener.tls ? QStringLiteral("HTTPS") : QStringLiteral("HTTP"),
                          ip.isEmpty() ? QString() : ip + QStringLiteral(" "))
                     .arg(port);
        return false;
    }
    return true;
}

void HttpServer::receive(Exchange& exchange, const char* data, size_t size) const
{
    // The clock starts at the first chunk only.
    if (exchange.body.isEmpty())
        exchange.bodyStarted = std::chrono::steady_clock::now();
    // Chunks past 64 MiB are dropped and tooLarge is set. answer() reports 413 only after the
    // login and fault checks.
    if (exchange.body.size() + qsizetype(size) > kMaxBody)
        exchange.tooLarge = true;
    else
        exchange.body.append(data, qsizetype(size));
    // The thread sleeps until the received bytes match the rate since the first chunk. At 100000
    // B/s, 250000 bytes are taken 2500 ms after the first chunk.
    const qint64 rate = m_context.config.faults.uploadBytesPerSecond;
    if (rate > 0)
        std::this_thread::sleep_until(
            exchange.bodyStarted + std::chrono::milliseconds(exchange.body.size() * 1000 / rate));
}

void HttpServer::hold(int ms, const std::function<bool()>& done)
{
    // hold() returns at the deadline, on stop, or when done() turns true. done() is polled every
    // 100 ms without m_mutex held, because a done() may take the mutex itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock lock(m_mutex);
    while (!m_stopping && std::chrono::steady_clock::now() < deadline) {
        if (done) {
            lock.unlock();
            const bool finished = done();
            lock.lock();
            if (finished)
                return;
        }
        const auto step = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        // Without done, the wait lasts to the deadline, and the loop absorbs spurious wakeups.
        m_stopCondition.wait_until(lock, done ? std::min(step, deadline) : deadline);
    }
}

void HttpServer::waitForMainThread()
{
    // The shared flag outlives a 5 s timeout, in case the queued lambda runs later.
    auto done = std::make_shared<bool>(false);
    // The call returns once the main thread's event loop reaches this lambda, after events already
    // queued to it. At most it waits 5 s, or until stop.
    QMetaObject::invokeMethod(
        this,
        [this, done] {
            {
                std::lock_guard lock(m_mutex);
                *done = true;
            }
            m_stopCondition.notify_all();
        },
        Qt::QueuedConnection);
    hold(5000, [this, done] {
        std::lock_guard lock(m_mutex);
        return *done;
    });
}

int HttpServer::answer(MHD_Connection* connection, const Listener& listener, const char* path,
                       const char* method, Exchange& exchange)
{
    const QString protocol = listener.tls ? QStringLiteral("https") : QStringLiteral("http");
    const QString cgiPath = QString::fromUtf8(path);
    QJsonObject entry{
        {QStringLiteral("from"), clientAddress(connection)},
        {QStringLiteral("method"), QString::fromLatin1(method)},
        {QStringLiteral("url"), QString::fromUtf8(exchange.uri)},
        {QStringLiteral("command"), cgiPath},
        {QStringLiteral("body"), loggedText(exchange.body)},
        {QStringLiteral("length"), exchange.body.size()},
    };
    // silent() logs an exchange that gets no answer, and send() logs and queues a plain-text
    // answer.
    auto silent = [&](const QString& note, bool dropped) {
        entry.insert(QStringLiteral("answered"), false);
        entry.insert(QStringLiteral("dropped"), dropped);
        if (!note.isEmpty())
            entry.insert(QStringLiteral("note"), note);
        m_context.log.append(protocol, entry);
    };
    auto send = [&](int status, const QByteArray& body, const QString& note = {}) {
        entry.insert(QStringLiteral("status"), status);
        entry.insert(QStringLiteral("answered"), true);
        entry.insert(QStringLiteral("dropped"), false);
        entry.insert(QStringLiteral("response"), loggedText(body));
        if (!note.isEmpty())
            entry.insert(QStringLiteral("note"), note);
        m_context.log.append(protocol, entry);
        return queue(connection, status, body);
    };

    if (!m_context.state.snapshot().online) {
        // Rebooting: nothing answers; the connection dies with the reboot.
        silent(QStringLiteral("rebooting"), false);
        // hold() returns as soon as the camera is back online or after 35 s. MHD_NO then closes
        // the connection with no response.
        hold(kDroppedHoldMs, [this] { return m_context.state.snapshot().online; });
        return MHD_NO;
    }
    if (m_context.faults.dropAnswer()) {
        silent({}, true);
        hold(kDroppedHoldMs);
        return MHD_NO;
    }
    if (const int delay = m_context.faults.delayMs(); delay > 0)
        hold(delay);
    const CameraData camera = m_context.state.snapshot();

    const CgiRequest request = cgiRequest(connection, cgiPath, method, exchange);
    // Configured errors come before the catalogue lookup and the login, so they can target any
    // path, even one without a CGI entry.
    if (const std::optional<int> status = configuredError(cgiPath, request.action()))
        return send(*status, statusBody(*status), QStringLiteral("faults.cgiErrors"));
    const CgiEntry* cgi = cgi::find(cgiPath, camera);
    if (!cgi)
        return send(404, statusBody(404));

    const QByteArray realm = m_realm.toUtf8();
    // Any other httpAuth value means Basic.
    const bool digest = m_context.config.httpAuth == QLatin1String("digest");
    const Login login = checkLogin(connection, camera, digest, realm);
    if (!login.user.isEmpty())
        entry.insert(QStringLiteral("user"), login.user);
    if (login.result != Login::Accepted) {
        entry.insert(QStringLiteral("status"), 401);
        entry.insert(QStringLiteral("answered"), true);
        entry.insert(QStringLiteral("dropped"), false);
        entry.insert(QStringLiteral("note"), login.result == Login::Stale
                                                 ? QStringLiteral("stale nonce")
                                                 : QStringLiteral("not authenticated"));
        m_context.log.append(protocol, entry);
        return refuseLogin(connection, login, digest, realm, statusBody(401));
    }
    // Endless answers need a login but skip the later fault, size and access checks.
    if (m_context.config.faults.endlessAnswers.contains(cgiPath)) {
        entry.insert(QStringLiteral("status"), 200);
        entry.insert(QStringLiteral("answered"), true);
        entry.insert(QStringLiteral("dropped"), false);
        entry.insert(QStringLiteral("note"), QStringLiteral("faults.endlessAnswers"));
        m_context.log.append(protocol, entry);
        return queueEndless(connection);
    }

    if (const QString action = request.action(); !action.isEmpty())
        entry.insert(QStringLiteral("action"), action);
    // This drop fault is checked after the login, so a request that is not authenticated gets its
    // 401 instead.
    if (m_context.faults.dropCgiAnswer(cgiPath, request.action())) {
        silent(QStringLiteral("faults.dropCgiAnswers"), true);
        hold(kDroppedHoldMs);
        return MHD_NO;
    }
    if (exchange.tooLarge)
        return send(413, statusBody(413));
    const CgiAccess access = cgi->access(request);
    // Anything beyond Read needs privilege 1, and a Write must also come as a POST.
    if (access != CgiAccess::Read && login.privilege != 1)
        return send(403, statusBody(403), QStringLiteral("needs an administrator"));
    if (access == CgiAccess::Write && request.method != QLatin1String("POST"))
        return send(405, statusBody(405), QStringLiteral("a set call is a POST"));

    CgiOutcome outcome = cgi->handle(request, camera);
    // Only the reported status changes; the outcome's state change and reboot still happen.
    if (outcome.reboot && m_context.config.faults.upgradeAnswerStatus != 200) {
        // The image is taken all the same: only the answer says otherwise.
        outcome.httpStatus = m_context.config.faults.upgradeAnswerStatus;
        outcome.body = statusBody(outcome.httpStatus);
    }
    for (auto it = outcome.logFields.begin(); it != outcome.logFields.end(); ++it)
        entry.insert(it.key(), it.value());
    if (outcome.change) {
        // The state changes on this connection thread. waitForMainThread then lets queued
        // main-thread work run before the answer is sent.
        m_context.state.modify(outcome.changes, outcome.change);
        waitForMainThread();
    }
    if (outcome.newAddress) {
        // The address moves only after the connection ends, plus 200 ms, so the answer leaves from
        // the old address.
        exchange.afterAnswer = [this, requested = *outcome.newAddress] {
            m_context.network.applyLater(requested, kAddressChangeDelayMs);
        };
    } else if (outcome.reboot) {
        // Away before the answer leaves: a request that follows it at once finds the camera
        // rebooting, however late the server gets to the end of this exchange.
        reboot();
    }
    return send(outcome.httpStatus, outcome.body);
}

// The HTTP status faults.cgiErrors gives a call, if any.
std::optional<int> HttpServer::configuredError(const QString& path, const QString& action) const
{
    // The first key from cgiFaultKeys that is in the map wins.
    const QMap<QString, int>& errors = m_context.config.faults.cgiErrors;
    for (const QString& key : cgiFaultKeys(path, action)) {
        if (const auto found = errors.constFind(key); found != errors.cend())
            return *found;
    }
    return std::nullopt;
}

// After a firmware upload: away at once (every protocol stays silent while online is false),
// back after faults.rebootSeconds.
void HttpServer::reboot()
{
    // online goes false at once on this thread. The timer must start on the main thread, where
    // this object lives, hence the queued call.
    m_context.state.modify(StateChange::Power, [](CameraData& d) { d.online = false; });
    QMetaObject::invokeMethod(
        this,
        [this] {
            QTimer::singleShot(m_context.config.faults.rebootSeconds * 1000, this,
                               [this] { comeBack(); });
        },
        Qt::QueuedConnection);
}

// One more boot, and the configured firmware. The UPnP model number follows the firmware
// unless the fleet file gave one of its own.
void HttpServer::comeBack()
{
    // An empty firmwareAfterUpgrade changes only online and bootCount. The model number follows
    // only while it equals the old firmware: with both at "1.0" both move to the new value, and a
    // model of "X" stays.
    const QString firmware = m_context.config.faults.firmwareAfterUpgrade;
    const unsigned changes = StateChange::Power | StateChange::Identity | StateChange::Services;
    m_context.state.modify(changes, [firmware](CameraData& d) {
        d.online = true;
        ++d.bootCount;
        if (firmware.isEmpty())
            return;
        if (d.upnp.modelNumber == d.identity.firmware)
            d.upnp.modelNumber = firmware;
        d.identity.firmware = firmware;
    });
}

} // namespace camsim
