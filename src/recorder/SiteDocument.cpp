/*
 * Converts the recorder's site file between XML bytes and a list of site records, and merges
 * camera records into it. fromXml goes from the root, to the node element named by m_nodeName, to
 * its first GROUP, and reads each SITE through the attribute table. toXml writes the same table
 * back for every record. Because one table drives both directions, its order fixes the written
 * attribute order and its names decide which read attributes are kept. addCamera builds a record
 * from a camera, and merge replaces the last matching site or appends the record.
 */
#include "recorder/SiteDocument.h"

#include "recorder/SiteRecordFromCamera.h"

#include <array>
#include <cstring>
#include <tinyxml2.h>

namespace recorder {

namespace {

struct SiteAttribute
{
    const char* name;
    SiteRecord::Value value;
};

// The attributes of a SITE element in the order they are written. dis is written from
// the camera name; when read it fills the match key instead.
constexpr std::array<SiteAttribute, SiteRecord::kValueCount> kSiteAttributes{{
    {"dis", SiteRecord::CameraName},
    {"usingIP", SiteRecord::UsingIp},
    {"domainname", SiteRecord::DomainName},
    {"ip", SiteRecord::Ip},
    {"port", SiteRecord::Port},
    {"username", SiteRecord::UserName},
    {"password", SiteRecord::Password},
    {"ch", SiteRecord::Channel},
    {"model", SiteRecord::Model},
    {"streamtype", SiteRecord::StreamType},
    {"UPnP", SiteRecord::CameraName},
    {"MAC", SiteRecord::Mac},
    {"FirmwareVersion", SiteRecord::FirmwareVersion},
    {"ModelName", SiteRecord::ModelName},
    {"Protocol", SiteRecord::Protocol},
    {"AudioCodec", SiteRecord::AudioCodec},
    {"VideoCodec", SiteRecord::VideoCodec},
    {"VideoWidth", SiteRecord::VideoWidth},
    {"VideoHeight", SiteRecord::VideoHeight},
    {"OSDSiteName", SiteRecord::OsdSiteName},
    {"OSDTime", SiteRecord::OsdTime},
    {"SyncUPnP", SiteRecord::SyncUpnp},
}};

constexpr char kDisAttribute[] = "dis";
constexpr char kGroupElement[] = "GROUP";
constexpr char kSiteElement[] = "SITE";

// The slot an attribute read from a file fills, or nothing for an unknown attribute.
const SiteRecord::Value* slotOf(const char* attributeName)
{
    static constexpr SiteRecord::Value kMatchKey = SiteRecord::MatchKey;
    // dis is tested before the table because the table also maps dis to CameraName. Without this
    // check, a dis read from a file would fill the camera name instead of the match key.
    if (std::strcmp(attributeName, kDisAttribute) == 0)
        return &kMatchKey;
    for (const SiteAttribute& attribute : kSiteAttributes) {
        if (std::strcmp(attributeName, attribute.name) == 0)
            return &attribute.value;
    }
    return nullptr;
}

SiteRecord readSite(const tinyxml2::XMLElement& site)
{
    SiteRecord record;
    for (const tinyxml2::XMLAttribute* attribute = site.FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        if (const SiteRecord::Value* slot = slotOf(attribute->Name()))
            record[*slot] = QString::fromUtf8(attribute->Value());
    }
    return record;
}

bool isXmlCharacter(char16_t c)
{
    // Works on UTF-16 code units. Below 0x20 only tab, LF and CR pass; above it, everything except
    // 0xFFFE and 0xFFFF passes, so surrogate halves are kept.
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == u'\t' || c == u'\n' || c == u'\r';
}

// The value as UTF-8 that XML can carry: unrepresentable characters become U+FFFD, line
// ends become LF.
QByteArray xmlText(const QString& value)
{
    QString text = value;
    // CR LF is collapsed first so that it becomes a single LF. A lone CR then also becomes LF, so
    // "a\r\nb\rc" gives "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    for (QChar& c : text) {
        if (!isXmlCharacter(c.unicode()))
            c = QChar::ReplacementCharacter;
    }
    return text.toUtf8();
}

} // namespace

SiteDocument SiteDocument::fromXml(QByteArrayView bytes)
{
    SiteDocument document;
    tinyxml2::XMLDocument xml;
    // Any parse failure returns the default document, which keeps the default root and node names
    // and has no records.
    if (bytes.isEmpty() ||
        xml.Parse(bytes.data(), static_cast<size_t>(bytes.size())) != tinyxml2::XML_SUCCESS)
        return document;
    const tinyxml2::XMLElement* root = xml.RootElement();
    if (!root)
        return document;
    document.m_rootName = QString::fromUtf8(root->Name());

    // Only a node whose name equals m_nodeName, which is still the default here, is searched. A
    // file with another node name therefore yields no sites but keeps its root name.
    const QByteArray nodeName = document.m_nodeName.toUtf8();
    const tinyxml2::XMLElement* node = root->FirstChildElement(nodeName.constData());
    const tinyxml2::XMLElement* group = node ? node->FirstChildElement(kGroupElement) : nullptr;
    if (!group)
        return document;
    for (const tinyxml2::XMLElement* site = group->FirstChildElement(kSiteElement); site;
         site = site->NextSiblingElement(kSiteElement))
        document.m_records.append(readSite(*site));
    // readCount stays 0 whenever one of the early returns above is taken.
    document.m_readCount = static_cast<int>(document.m_records.size());
    return document;
}

QByteArray SiteDocument::toXml() const
{
    // The printer keeps the element names until it closes the elements.
    const QByteArray rootName = xmlText(m_rootName);
    const QByteArray nodeName = xmlText(m_nodeName);
    tinyxml2::XMLPrinter printer;
    printer.OpenElement(rootName.constData());
    printer.OpenElement(nodeName.constData());
    printer.PushAttribute("dis", "Groups");
    printer.PushAttribute("start", "1");
    printer.OpenElement(kGroupElement);
    printer.PushAttribute("dist", "New Group");
    for (const SiteRecord& record : m_records) {
        printer.OpenElement(kSiteElement);
        // Every attribute in the table is pushed, empty or not, so each SITE always carries all of
        // them. MatchKey has no entry in the table and is never written.
        for (const SiteAttribute& attribute : kSiteAttributes)
            printer.PushAttribute(attribute.name, xmlText(record[attribute.value]).constData());
        printer.CloseElement();
    }
    printer.CloseElement();
    printer.CloseElement();
    printer.CloseElement();
    // CStrSize counts the terminating zero.
    return QByteArray(printer.CStr(), printer.CStrSize() - 1);
}

void SiteDocument::merge(const SiteRecord& record)
{
    // Searches from the end, so when several sites match, the last one is replaced. The new
    // record's match mode decides, not the stored record's. For example, with two sites whose Ip
    // is "3232235786" and a new record with that Ip, only the second site is overwritten.
    for (qsizetype i = m_records.size() - 1; i >= 0; --i) {
        if (record.matches(m_records[i])) {
            m_records[i] = record;
            return;
        }
    }
    m_records.append(record);
}

bool SiteDocument::addCamera(const discovery::CameraRecord& camera)
{
    const auto record = siteRecordForCamera(camera);
    if (!record)
        return false;
    merge(*record);
    return true;
}

bool SiteDocument::addCameras(const QList<discovery::CameraRecord>& cameras)
{
    // Cameras before a failing one are already merged, so on false the document is partly changed.
    // saveSitesAs then writes nothing.
    for (const discovery::CameraRecord& camera : cameras) {
        if (!addCamera(camera))
            return false;
    }
    return true;
}

} // namespace recorder
