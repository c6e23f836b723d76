// Fuzz entry point of the site file reader: any bytes as an existing site file.
#include "recorder/SiteDocument.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const recorder::SiteDocument document = recorder::SiteDocument::fromXml(file);
    if (document.readCount() != document.records().size())
        __builtin_trap();

    // What the wizard writes back is always read again whole, and writing that changes
    // nothing more.
    const QByteArray written = document.toXml();
    const recorder::SiteDocument reread = recorder::SiteDocument::fromXml(written);
    if (reread.readCount() != document.readCount() || reread.rootName() != document.rootName())
        __builtin_trap();
    if (reread.toXml() != written)
        __builtin_trap();
    return 0;
}
