/*
 * Runs one CGI request on a worker thread. The request is built before start, and the thread calls
 * perform and then stores result, text and the finished flag under m_lock. The caller polls
 * IsFinished before reading GetResult. RunCgiRequest wraps that sequence for callers whose event
 * loop must keep running.
 */
#include "http/CHttpBase.h"

#include "base/PumpMessages.h"
#include "base/WorkerRun.h"

namespace http {

CHttpBase::~CHttpBase()
{
    // The thread's lambda captures this, so the object must outlive it; joining here ensures that.
    if (m_thread.joinable())
        m_thread.join();
}

void CHttpBase::SetGetRequest(const QString& user, const QString& password, const QString& url)
{
    m_request = cgiRequest(HttpRequest::Method::Get, user, password, url);
}

void CHttpBase::SetPostRequest(const QString& user, const QString& password, const QString& url,
                               const QString& body)
{
    m_request = cgiRequest(HttpRequest::Method::Post, user, password, url);
    m_request.body = body.toUtf8();
}

void CHttpBase::start()
{
    // m_request is read on the new thread without the lock, so it must not change after start.
    m_thread = std::thread([this] {
        const HttpResponse response = perform(m_request);
        const std::lock_guard guard(m_lock);
        m_result = response.result;
        m_response = response.text;
        m_finished = true;
    });
}

bool CHttpBase::IsFinished() const
{
    const std::lock_guard guard(m_lock);
    return m_finished;
}

int CHttpBase::GetResult(QString& response) const
{
    const std::lock_guard guard(m_lock);
    // Before the thread finishes, response stays untouched and the initial -1 comes back.
    if (m_finished)
        response = m_response;
    return m_result;
}

int RunCgiRequest(const QString& url, const QString* body, const QString& user,
                  const QString& password, QString& response)
{
    CHttpBase request;
    if (body)
        request.SetPostRequest(user, password, url, *body);
    else
        request.SetGetRequest(user, password, url);
    request.start();
    // Gives the request a first 50 ms, then checks every 10 ms, with events handled in between.
    base::PumpMessages(50);
    base::waitWhilePumping([&request] { return request.IsFinished(); }, 10);
    return request.GetResult(response);
}

} // namespace http
