/*
 * Maps a camera's manufacturer text to the recorder's plug-in name by a substring search in a
 * fixed table.
 */
#include "recorder/PluginName.h"

#include <array>

namespace recorder {

namespace {

struct PluginKey
{
    const char16_t* key;
    const char16_t* plugin;
};

// Searched in this order; the first key found decides.
constexpr std::array<PluginKey, 9> kPluginKeys{{
    {u"Talvenor", u"Talvenor"},
    {u"NetworkCamera", u"Talvenor"},
    {u"axis", u"Axis"},
    {u"Vivotek", u"VIVOTEK"},
    {u"ACTi", u"ACTi"},
    {u"Fine", u"Fine"},
    {u"Scallop", u"Scallop"},
    {u"Topica", u"TOPICA"},
    {u"Hikvision", u"HIKVISION"},
}};

constexpr char16_t kDefaultPlugin[] = u"Talvenor";

} // namespace

QString PluginName(QStringView manufacturer)
{
    for (const PluginKey& entry : kPluginKeys) {
        // Matching is by substring and case-sensitive: "Vivotek Inc." gives "VIVOTEK", while
        // "AXIS" matches no key and falls to the default. A text containing two keys takes the
        // earlier table entry.
        if (manufacturer.contains(QStringView(entry.key), Qt::CaseSensitive))
            return QString::fromUtf16(entry.plugin);
    }
    return QString::fromUtf16(kDefaultPlugin);
}

} // namespace recorder
