// Fuzz entry point of the INI reader: any bytes as a language or settings file.
#include "platform/IniReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the capacity, the rest is the file.
    const qsizetype capacity = data[0];
    const QByteArrayView file(reinterpret_cast<const char*>(data + 1),
                              static_cast<qsizetype>(size - 1));
    const QString value = platform::lookupIniString(file, u"UI_PopupMessage", u"str8",
                                                    QStringLiteral("default  "), capacity);
    if (capacity > 0 && value.size() > capacity - 1)
        __builtin_trap();
    platform::lookupIniString(file, u"OS_EN", u"LangList", QString(), 256);
    return 0;
}
