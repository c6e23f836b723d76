/*
 * Tests SiteDocument, the in-memory form of the site file: a root, a NODE, a GROUP and one SITE
 * element per record. Records keep values in fixed slots. toXml writes them as attributes in a
 * fixed order, and fromXml reads them back by attribute name. merge replaces an existing record or
 * appends, depending on the new record's match mode. Qt's own XML reader checks the written text
 * independently.
 */
#include "recorder/SiteDocument.h"

#include "CameraFixture.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <QXmlStreamReader>

using recorder::SiteDocument;
using recorder::SiteRecord;

namespace {

// All 22 attributes of a written SITE, in order; position 0 is dis and position 10 is UPnP.
const QStringList kSiteAttributeOrder{
    QStringLiteral("dis"),
    QStringLiteral("usingIP"),
    QStringLiteral("domainname"),
    QStringLiteral("ip"),
    QStringLiteral("port"),
    QStringLiteral("username"),
    QStringLiteral("password"),
    QStringLiteral("ch"),
    QStringLiteral("model"),
    QStringLiteral("streamtype"),
    QStringLiteral("UPnP"),
    QStringLiteral("MAC"),
    QStringLiteral("FirmwareVersion"),
    QStringLiteral("ModelName"),
    QStringLiteral("Protocol"),
    QStringLiteral("AudioCodec"),
    QStringLiteral("VideoCodec"),
    QStringLiteral("VideoWidth"),
    QStringLiteral("VideoHeight"),
    QStringLiteral("OSDSiteName"),
    QStringLiteral("OSDTime"),
    QStringLiteral("SyncUPnP"),
};

// A record whose value i is "v<i>", so that every slot can be told apart.
SiteRecord numberedRecord(int matchMode = SiteRecord::kMatchByIp)
{
    SiteRecord record;
    for (std::size_t i = 0; i < record.values.size(); ++i)
        record.values[i] = QStringLiteral("v%1").arg(i);
    record.matchMode = matchMode;
    return record;
}

struct ParsedSite
{
    QStringList names;
    QStringList values;
};

// The SITE elements of an XML text, read by Qt's own parser; fails the test when the
// text is not well-formed.
QList<ParsedSite> parseSites(const QByteArray& xml)
{
    QList<ParsedSite> sites;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement ||
            reader.name() != QStringLiteral("SITE"))
            continue;
        ParsedSite site;
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            site.names << attribute.name().toString();
            site.values << attribute.value().toString();
        }
        sites << site;
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return sites;
}

QStringList ips(const SiteDocument& document)
{
    QStringList result;
    for (const SiteRecord& record : document.records())
        result << record[SiteRecord::Ip];
    return result;
}

} // namespace

TEST(SiteDocument, WritesTheStructureWithAttributesInOrder)
{
    SiteDocument document;
    // Merging into an empty document appends.
    document.merge(numberedRecord());
    // Slot 10 appears twice because dis is written from the UPnP slot, not slot 0. MAC=v12 comes
    // before FirmwareVersion=v11, so attribute order is not slot order.
    const QByteArray expected =
        "<CMS_SETTING>\n"
        "    <NODE dis=\"Groups\" start=\"1\">\n"
        "        <GROUP dist=\"New Group\">\n"
        "            <SITE dis=\"v10\" usingIP=\"v1\" domainname=\"v2\" ip=\"v3\" port=\"v4\" "
        "username=\"v5\" password=\"v6\" ch=\"v7\" model=\"v8\" streamtype=\"v9\" UPnP=\"v10\" "
        "MAC=\"v12\" FirmwareVersion=\"v11\" ModelName=\"v13\" Protocol=\"v14\" "
        "AudioCodec=\"v15\" VideoCodec=\"v16\" VideoWidth=\"v17\" VideoHeight=\"v18\" "
        "OSDSiteName=\"v19\" OSDTime=\"v20\" SyncUPnP=\"v21\"/>\n"
        "        </GROUP>\n"
        "    </NODE>\n"
        "</CMS_SETTING>\n";
    EXPECT_EQ(document.toXml(), expected);

    // An empty document still writes the NODE, with a self-closed GROUP.
    EXPECT_EQ(SiteDocument().toXml(), QByteArray("<CMS_SETTING>\n"
                                                 "    <NODE dis=\"Groups\" start=\"1\">\n"
                                                 "        <GROUP dist=\"New Group\"/>\n"
                                                 "    </NODE>\n"
                                                 "</CMS_SETTING>\n"));
}

TEST(SiteDocument, AnyValueGivesWellFormedXmlThatReadsBack)
{
    SiteRecord record = numberedRecord();
    // Markup characters, both quote kinds and non-ASCII text must be escaped on writing and come
    // back unchanged.
    record[SiteRecord::CameraName] = QStringLiteral("Hall <1> & \"2\" 'x' \u00e9\u4e2d");
    // U+0001 and U+0000 cannot appear in XML 1.0 text.
    record[SiteRecord::UserName] = QStringLiteral("ad\u0001m\u0000in");
    // An XML reader turns literal TAB and newline in attribute values into spaces, so getting them
    // back means toXml writes them as character references.
    record[SiteRecord::ModelName] = QStringLiteral("two\r\nlines\rhere\tand");
    SiteDocument document;
    document.merge(record);
    const QByteArray xml = document.toXml();

    const QList<ParsedSite> sites = parseSites(xml);
    ASSERT_EQ(sites.size(), 1);
    EXPECT_EQ(sites[0].names, kSiteAttributeOrder);
    EXPECT_EQ(sites[0].values[0], record[SiteRecord::CameraName]);
    // Positions 0 and 10 are dis and UPnP, and both carry the camera name.
    EXPECT_EQ(sites[0].values[10], record[SiteRecord::CameraName]);

    // Characters XML cannot hold are replaced, line ends become LF; reading back and
    // writing again changes nothing more.
    const SiteDocument reread = SiteDocument::fromXml(xml);
    ASSERT_EQ(reread.records().size(), 1);
    const SiteRecord& back = reread.records()[0];
    EXPECT_EQ(back[SiteRecord::CameraName], record[SiteRecord::CameraName]);
    EXPECT_EQ(back[SiteRecord::UserName], QStringLiteral("ad\ufffdm\ufffdin"));
    EXPECT_EQ(back[SiteRecord::ModelName], QStringLiteral("two\nlines\nhere\tand"));
    // Writing the reread document gives the same bytes, so the replacements happen only once.
    EXPECT_EQ(reread.toXml(), xml);
}

TEST(SiteDocument, ReadsSitesByAttributeNameIgnoringUnknownOnes)
{
    // Attributes come in another order, mixed with unknown ones. NOTSITE is skipped, and a SITE
    // with a child element still counts. The SITE in the second GROUP is not read, as the read
    // count of 2 confirms.
    const QByteArray file = "<?xml version=\"1.0\"?>\n"
                            "<OTHER_ROOT>\n"
                            " <NODE dis=\"Groups\" start=\"1\">\n"
                            "  <GROUP dist=\"New Group\">\n"
                            "   <SITE Extra=\"x\" ip=\"167772161\" UPnP=\"Dock\" dis=\"Old\" "
                            "MAC=\"m1\" vendor=\"y\"/>\n"
                            "   <NOTSITE ip=\"1\"/>\n"
                            "   <SITE ip=\"2\"><child/></SITE>\n"
                            "  </GROUP>\n"
                            "  <GROUP><SITE ip=\"3\"/></GROUP>\n"
                            " </NODE>\n"
                            "</OTHER_ROOT>";
    const SiteDocument document = SiteDocument::fromXml(file);
    // The root name is taken from the file, not reset to the default.
    EXPECT_EQ(document.rootName(), QStringLiteral("OTHER_ROOT"));
    EXPECT_EQ(document.readCount(), 2);
    ASSERT_EQ(ips(document), (QStringList{QStringLiteral("167772161"), QStringLiteral("2")}));

    // Only the four known attributes fill slots: dis goes to MatchKey, UPnP to CameraName, and
    // every other slot stays empty.
    SiteRecord expected;
    expected[SiteRecord::Ip] = QStringLiteral("167772161");
    expected[SiteRecord::CameraName] = QStringLiteral("Dock");
    expected[SiteRecord::MatchKey] = QStringLiteral("Old");
    expected[SiteRecord::Mac] = QStringLiteral("m1");
    EXPECT_EQ(document.records()[0], expected);

    // Written back: the root keeps its name, dis follows UPnP, unknown attributes are gone.
    const QByteArray xml = document.toXml();
    EXPECT_TRUE(xml.startsWith("<OTHER_ROOT>\n"));
    const QList<ParsedSite> sites = parseSites(xml);
    ASSERT_EQ(sites.size(), 2);
    EXPECT_EQ(sites[0].names, kSiteAttributeOrder);
    EXPECT_EQ(sites[0].values[0], QStringLiteral("Dock"));
    EXPECT_EQ(sites[0].values[10], QStringLiteral("Dock"));
    // "Old" was the read dis; it is gone because dis is written from the UPnP slot.
    EXPECT_FALSE(xml.contains("Old"));
    EXPECT_FALSE(xml.contains("vendor"));
}

TEST(SiteDocument, AnythingButWellFormedXmlStartsAnEmptyDocument)
{
    // The fourth input is a UTF-16 byte-order mark followed by a cut-off element.
    const QByteArray inputs[] = {
        QByteArray(),
        QByteArray("not xml at all"),
        QByteArray("<CMS_SETTING><NODE><GROUP><SITE ip=\"1\"/></GROUP></NODE>"), // unclosed
        QByteArray("\xFF\xFE<\0C\0", 6),
        QByteArray("<!-- only a comment -->"),
    };
    for (const QByteArray& input : inputs) {
        const SiteDocument document = SiteDocument::fromXml(input);
        // Each gives the default root and node names, no records and a read count of 0.
        EXPECT_EQ(document.rootName(), QStringLiteral("CMS_SETTING")) << input.toStdString();
        EXPECT_EQ(document.nodeName(), QStringLiteral("NODE"));
        EXPECT_TRUE(document.records().isEmpty());
        EXPECT_EQ(document.readCount(), 0);
    }
    // Well-formed but without the expected elements: the root name is kept, no sites.
    const SiteDocument other =
        SiteDocument::fromXml("<ROOT><GROUP><SITE ip=\"1\"/></GROUP></ROOT>");
    EXPECT_EQ(other.rootName(), QStringLiteral("ROOT"));
    EXPECT_TRUE(other.records().isEmpty());
}

TEST(SiteDocument, MergeReplacesTheLastMatchOrAppends)
{
    // Existing sites differ in one compared value each: ip, name, MAC, model, firmware.
    SiteDocument document;
    const auto existing = [](const char* ip, const char* name, const char* mac, const char* model,
                             const char* firmware) {
        SiteRecord record;
        record[SiteRecord::Ip] = QString::fromLatin1(ip);
        record[SiteRecord::CameraName] = QString::fromLatin1(name);
        record[SiteRecord::Mac] = QString::fromLatin1(mac);
        record[SiteRecord::ModelName] = QString::fromLatin1(model);
        record[SiteRecord::FirmwareVersion] = QString::fromLatin1(firmware);
        record.matchMode = -1; // would match nothing; only the new record's mode counts
        return record;
    };
    struct Case
    {
        int mode;
        int replacedIndex; // -1: appended
    };
    // The fresh record is ip 2, name B, MAC m2, model M, firmware f9. By name, B is at indexes 1
    // and 2, and the last, 2, is replaced. By IP only index 1 matches. By MAC, m2 is at 1 and 2,
    // so 2 is replaced. By model, M is at 0 and 1, so 1 is replaced. Firmware f9 matches none, and
    // modes 5 and -1 match nothing, so those cases append.
    const Case cases[] = {
        {SiteRecord::kMatchByName, 2},
        {SiteRecord::kMatchByIp, 1},
        {SiteRecord::kMatchByMac, 2},
        {SiteRecord::kMatchByModelName, 1},
        {SiteRecord::kMatchByFirmware, -1},
        {5, -1},
        {-1, -1},
    };
    for (const Case& c : cases) {
        SiteDocument doc;
        doc.merge(existing("1", "A", "m1", "M", "f1"));
        doc.merge(existing("2", "B", "m2", "M", "f2"));
        doc.merge(existing("3", "B", "m2", "X", "f3"));
        // Merging the existing records appended all three (mode -1 matches nothing).
        ASSERT_EQ(doc.records().size(), 3);

        SiteRecord fresh = existing("2", "B", "m2", "M", "f9");
        // Marks the fresh record, so a replaced record can be told apart from the old one it
        // replaced.
        fresh[SiteRecord::Port] = QStringLiteral("new");
        fresh.matchMode = c.mode;
        doc.merge(fresh);
        if (c.replacedIndex < 0) {
            ASSERT_EQ(doc.records().size(), 4) << c.mode;
            EXPECT_EQ(doc.records().back(), fresh);
        } else {
            ASSERT_EQ(doc.records().size(), 3) << c.mode;
            EXPECT_EQ(doc.records()[c.replacedIndex], fresh) << c.mode;
        }
    }
}

TEST(SiteDocument, ExportingTheSameCameraTwiceLeavesOneSite)
{
    discovery::CameraRecord camera = recorder_test::camera(
        QStringLiteral("Lobby"), QStringLiteral("192.168.1.10"), "00:11:22:33:44:55");
    SiteDocument document;
    ASSERT_TRUE(document.addCamera(camera));
    ASSERT_TRUE(document.addCamera(recorder_test::camera(
        QStringLiteral("Yard"), QStringLiteral("192.168.1.11"), "00:11:22:33:44:56")));

    // Written, read back and exported again with a new name: still one SITE per address.
    SiteDocument reread = SiteDocument::fromXml(document.toXml());
    camera.nameBlock.cameraName.assign("Lobby 2");
    ASSERT_TRUE(reread.addCamera(camera));
    const QList<ParsedSite> sites = parseSites(reread.toXml());
    ASSERT_EQ(sites.size(), 2);
    EXPECT_EQ(sites[0].values[3], QStringLiteral("3232235786"));
    EXPECT_EQ(sites[0].values[0], QStringLiteral("Lobby 2"));
    EXPECT_EQ(sites[1].values[3], QStringLiteral("3232235787"));
}
