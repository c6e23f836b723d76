#pragma once

#include "http/HttpRequest.h"

#include <mutex>
#include <QString>
#include <thread>

namespace http {

// One GET or POST run on a thread of its own while the user-interface thread keeps its
// events flowing. Configure, start, poll IsFinished, then GetResult.
class CHttpBase final
{
public:
    CHttpBase() = default;
    ~CHttpBase();
    CHttpBase(const CHttpBase&) = delete;
    CHttpBase& operator=(const CHttpBase&) = delete;

    void SetGetRequest(const QString& user, const QString& password, const QString& url);
    void SetPostRequest(const QString& user, const QString& password, const QString& url,
                        const QString& body);
    void start();

    bool IsFinished() const;
    // The result code (-1 until the request has finished); the answer is copied to
    // response only once it has.
    int GetResult(QString& response) const;

private:
    HttpRequest m_request;
    mutable std::mutex m_lock; // guards the three fields below
    bool m_finished = false;
    int m_result = -1;
    QString m_response;
    std::thread m_thread;
};

// Runs one CGI request with the camera's credentials while the calling thread keeps its
// events flowing (50 ms, then 10 ms steps until the request finishes). A body makes it a
// POST. Returns the result code and writes the answer to response.
int RunCgiRequest(const QString& url, const QString* body, const QString& user,
                  const QString& password, QString& response);

} // namespace http
