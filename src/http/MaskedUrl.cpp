/*
 * Masks secret query values for logging: the text after the first "?" is split at each "&", and
 * every parameter whose name holds "pwd" or "pass" keeps its "name=" but gets "***" as its value,
 * before the pieces are joined back in their order.
 */
#include "http/MaskedUrl.h"

#include <QStringList>
#include <QStringView>

namespace http {
namespace {

bool namesSecret(QStringView name)
{
    return name.contains(u"pwd", Qt::CaseInsensitive) ||
           name.contains(u"pass", Qt::CaseInsensitive);
}

// One "name=value" parameter, its value masked when the name names a secret.
QString maskedParameter(QStringView parameter)
{
    const qsizetype equals = parameter.indexOf(u'=');
    if (equals < 0 || !namesSecret(parameter.first(equals)))
        return parameter.toString();
    // Example: "Passwd=abc" becomes "Passwd=***"; a parameter without "=" is kept whole.
    return parameter.first(equals + 1).toString() + QStringLiteral("***");
}

} // namespace

QString maskedUrl(const QString& url)
{
    const qsizetype question = url.indexOf(u'?');
    if (question < 0)
        return url;
    QStringList parameters;
    for (const QStringView parameter : QStringView(url).sliced(question + 1).split(u'&'))
        parameters << maskedParameter(parameter);
    return url.first(question + 1) + parameters.join(u'&');
}

} // namespace http
