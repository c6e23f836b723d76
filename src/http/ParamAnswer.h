#pragma once

#include <array>
#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QSize>

// Readers of the list answers of param.cgi ("root.<name>=<value>" lines).
namespace http {

struct ResolutionName
{
    const char* name;
    int width;
    int height;
};

// The video servers' resolution names, in the order they are looked for in a text:
// "sxga" before "xga" and "svga" before "vga".
inline constexpr std::array<ResolutionName, 8> kResolutionNames{{
    {"1080p", 1920, 1080},
    {"720p", 1280, 720},
    {"sxga", 1280, 1024},
    {"xga", 1024, 768},
    {"svga", 800, 600},
    {"d1", 720, 480},
    {"vga", 640, 480},
    {"cif", 352, 240},
}};

// The value of a parameter (name without "root."): the text after the first occurrence
// of "root." + name + "=" up to the next LF. For the list-valued parameters (image
// formats, resolutions, audio formats) only the first entry counts: the value is also
// cut at the first ",". Nothing when the parameter does not occur.
std::optional<QByteArray> ParamValue(QByteArrayView answer, QByteArrayView name);

// True for the parameters whose value is a comma-separated list.
bool IsListParam(QByteArrayView name);

// Width and height of a resolution name ("720p", "svga", ...), tested as substrings from
// the largest to the smallest; 1920 x 1080 when no name matches.
QSize ResolutionSize(QByteArrayView resolution);

} // namespace http
