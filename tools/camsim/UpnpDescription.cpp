/*
 * Turns the live camera data into the fields of a UPnP device description, then writes them as an
 * XML document. Fields with no direct source are derived. The manufacturer URL comes from the
 * manufacturer's first word, the UPC from a hash of the model, and the presentation URL from the
 * web scheme and port. Text is stripped of characters XML 1.0 forbids before QXmlStreamWriter
 * escapes it.
 */
#include "UpnpDescription.h"

#include <cstdint>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamWriter>

namespace camsim {

namespace {

// Keys into the identity's device information texts.
constexpr int kSerialNumberOffset = 65;
constexpr int kDescriptionOffset = 470;

// "http://www.<first word, letters and digits only, lower case>.example/": a made-up address
// in the reserved .example domain, so nothing ever resolves it.
QString manufacturerUrlOf(const QString& manufacturer)
{
    // simplified() collapses runs of whitespace, so section() finds the first word even after
    // leading or doubled spaces.
    const QString firstWord = manufacturer.simplified().section(QLatin1Char(' '), 0, 0);
    QString host;
    for (const QChar c : firstWord) {
        // Non-ASCII letters are dropped. "Foo-Bar3 Systems" gives "foobar3", and a first word with
        // no ASCII letters or digits gives an empty URL.
        if (c.isLetterOrNumber() && c.unicode() < 128)
            host += c.toLower();
    }
    if (host.isEmpty())
        return {};
    return QStringLiteral("http://www.%1.example/").arg(host);
}

// Twelve digits: eleven from an FNV-1a hash of the model, then the UPC-A check digit.
QString upcOf(const QString& model)
{
    // The 64-bit FNV-1a offset basis and prime, applied to the model's UTF-8 bytes.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : model.toUtf8()) {
        hash ^= std::uint8_t(byte);
        hash *= 1099511628211ull;
    }
    // The hash modulo 10^11, zero-padded to exactly eleven digits.
    const QString digits =
        QStringLiteral("%1").arg(hash % 100000000000ull, 11, 10, QLatin1Char('0'));
    int sum = 0;
    // UPC-A weights the 1st, 3rd and later odd positions by 3. For "12345678901": (1+3+5+7+9+1)·3
    // + (2+4+6+8+0) = 98, check (10−8)%10 = 2, giving "123456789012".
    for (int i = 0; i < 11; ++i)
        sum += digits[i].digitValue() * (i % 2 == 0 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

// XML 1.0 has no place for most control characters.
QString xmlText(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        // Drops code units below U+0020 except tab, LF and CR; everything else is kept.
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            clean += c;
    }
    return clean;
}

} // namespace

UpnpDescription UpnpDescription::of(const CameraData& camera)
{
    const DeviceIdentity& id = camera.identity;
    UpnpDescription d;
    d.deviceType = camera.upnp.deviceType;
    d.friendlyName = camera.upnp.friendlyName;
    d.manufacturer = id.manufacturer;
    d.manufacturerUrl = manufacturerUrlOf(id.manufacturer);
    d.modelName = id.model;
    const QString text470 = id.deviceInfo.value(kDescriptionOffset);
    // trimmed() copes with an empty part: no manufacturer and model "X1" gives "X1 network
    // camera".
    d.modelDescription = !text470.isEmpty()
                             ? text470
                             : (id.manufacturer + QLatin1Char(' ') + id.model).trimmed() +
                                   QStringLiteral(" network camera");
    d.modelNumber = camera.upnp.modelNumber;
    if (!d.manufacturerUrl.isEmpty())
        d.modelUrl = d.manufacturerUrl + QStringLiteral("products/") +
                     QString::fromLatin1(QUrl::toPercentEncoding(id.model));
    d.serialNumber = id.deviceInfo.value(kSerialNumberOffset);
    d.udn = camera.upnp.udn;
    d.upc = upcOf(id.model);
    const bool https = camera.https.enabled;
    d.presentationUrl =
        QStringLiteral("%1://%2:%3/")
            .arg(https ? QStringLiteral("https") : QStringLiteral("http"), camera.address.ip)
            .arg(https ? camera.https.port : camera.http.port);
    return d;
}

QByteArray UpnpDescription::toXml() const
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeDefaultNamespace(QStringLiteral("urn:schemas-upnp-org:device-1-0"));
    w.writeStartElement(QStringLiteral("root"));
    w.writeStartElement(QStringLiteral("device"));
    // This table fixes the element order of the document; empty fields are still written, as empty
    // elements.
    const std::pair<const char*, const QString*> fields[] = {
        {"deviceType", &deviceType},
        {"friendlyName", &friendlyName},
        {"manufacturer", &manufacturer},
        {"manufacturerURL", &manufacturerUrl},
        {"modelDescription", &modelDescription},
        {"modelName", &modelName},
        {"modelNumber", &modelNumber},
        {"modelURL", &modelUrl},
        {"serialNumber", &serialNumber},
        {"UDN", &udn},
        {"UPC", &upc},
        {"presentationURL", &presentationUrl},
    };
    for (const auto& [name, value] : fields)
        w.writeTextElement(QString::fromLatin1(name), xmlText(*value));
    w.writeEndElement(); // device
    w.writeEndElement(); // root
    w.writeEndDocument();
    return xml;
}

} // namespace camsim
