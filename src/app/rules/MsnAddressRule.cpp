/*
 * Validates an MSN address by splitting it once at "@" and checking the local part and the domain
 * separately. The domain is accepted only if a listed generic top-level domain appears, and after
 * it at most one country code may stand, as the last label. addressMarkOf maps the result to the
 * field's mark, and an empty field gets none.
 */
#include "app/rules/MsnAddressRule.h"

#include <algorithm>
#include <QStringList>

namespace app {

namespace {

constexpr qsizetype kLocalPartMaxLength = 64;
constexpr qsizetype kDomainMaxLength = 48;

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool isLocalPartCharacter(QChar c)
{
    static const QString kSymbols = QStringLiteral("!#$%&'*+-/=?^_`{|}~.");
    return isAsciiLetterOrDigit(c) || kSymbols.contains(c);
}

bool isValidLocalPart(const QString& local)
{
    // For example "a.b" passes, while "a..b", ".ab" and "ab." are refused by the final check.
    if (local.isEmpty() || local.size() > kLocalPartMaxLength)
        return false;
    if (!std::all_of(local.begin(), local.end(), isLocalPartCharacter))
        return false;
    return local.count(u'.') <= 1 && !local.startsWith(u'.') && !local.endsWith(u'.');
}

bool isGenericTopLevelDomain(const QString& label)
{
    // Both lists are built once and matched exactly, so upper-case labels such as "COM" are not
    // found in them.
    static const QStringList kGeneric =
        QStringLiteral("biz com info name net org pro aero asia cat coop edu gov int jobs mil "
                       "mobi museum tel")
            .split(u' ');
    return kGeneric.contains(label);
}

bool isCountryCode(const QString& label)
{
    static const QStringList kCountries =
        QStringLiteral(
            "ac ad ae af ag ai al am an ao aq ar as at au aw ax az ba bb bd be bf bg bh bi bj bl "
            "bm bn bo br bs bt bv bw by bz ca cc cd cf cg ch ci ck cl cm cn co cr cu cv cx cy cz "
            "de dj dk dm do dz ec ee eg eh er es et eu fi fj fk fm fo fr ga gb gd ge gf gg gh gi "
            "gl gm gn gp gq gr gs gt gu gw gy hk hm hn hr ht hu id ie il im in io iq ir is it je "
            "jm jo jp ke kg kh ki km kn kp kr kw ky kz la lb lc li lk lr ls lt lu lv ly ma mc md "
            "me mg mh mk ml mm mn mo mp mq mr ms mt mu mv mw mx my mz na nc ne nf ng ni nl no np "
            "nr nu nz om pa pe pf pg ph pk pl pm pn pr ps pt pw py qa re ro rs ru rw sa sb sc sd "
            "se sg sh si sj sk sl sm sn so sr st su sv sy sz tc td tf tg th tj tk tl tm tn to tp "
            "tr tt tv tw tz ua ug uk um us uy uz va vc ve vg vi vn vu wf ws ye yt yu za zm zw")
            .split(u' ');
    return kCountries.contains(label);
}

bool isHostLabel(const QString& label)
{
    const auto isLabelCharacter = [](QChar c) { return isAsciiLetterOrDigit(c) || c == u'-'; };
    return std::all_of(label.begin(), label.end(), isLabelCharacter) && !label.startsWith(u'-') &&
           !label.endsWith(u'-');
}

bool isValidDomain(const QString& domain)
{
    if (domain.isEmpty() || domain.size() > kDomainMaxLength)
        return false;
    // Empty labels are dropped, so "example..com" splits like "example.com".
    const QStringList labels = domain.split(u'.', Qt::SkipEmptyParts);
    bool genericFound = false;
    for (qsizetype index = 0; index < labels.size(); ++index) {
        const QString& label = labels.at(index);
        if (isGenericTopLevelDomain(label)) {
            genericFound = true;
            continue;
        }
        const bool accepted =
            genericFound ? index == labels.size() - 1 && isCountryCode(label) : isHostLabel(label);
        if (!accepted)
            return false;
    }
    return genericFound;
}

} // namespace

bool isValidMsnAddress(const QString& address)
{
    const QStringList parts = address.split(u'@', Qt::SkipEmptyParts);
    return parts.size() == 2 && isValidLocalPart(parts.at(0)) && isValidDomain(parts.at(1));
}

AddressMark addressMarkOf(const QString& address)
{
    if (address.isEmpty())
        return AddressMark::None;
    return isValidMsnAddress(address) ? AddressMark::Valid : AddressMark::Invalid;
}

} // namespace app
