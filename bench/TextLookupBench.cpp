// Cost of the text lookups a page makes on the user-interface thread when it (re)loads:
// every lookup reads and scans the language file anew.
#include "base/TextLookup.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A language file of the size a complete one reaches: 40 page sections of 30 entries,
// each page with a style section too, saved as UTF-16LE.
QString writeLanguageFile(const QTemporaryDir& folder)
{
    QString text;
    for (int page = 0; page < 40; ++page) {
        for (const QString& suffix : {QString(), QStringLiteral(".Style")}) {
            text += QStringLiteral("[Page%1%2]\r\n").arg(page).arg(suffix);
            for (int entry = 0; entry < 30; ++entry)
                text += QStringLiteral("Control%1=120,40,96,34,1,10,Arial text of entry %1\r\n")
                            .arg(entry);
        }
    }
    text += QStringLiteral("[UI_PopupMessage]\r\nstr31=Configuration error!\r\n");
    const QString path = folder.filePath(QStringLiteral("Setup_EN.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("\xFF\xFE", 2);
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return path;
}

void BM_LookupLastSectionOfLargeLanguageFile(benchmark::State& state)
{
    QTemporaryDir folder;
    base::TextLookup texts;
    texts.setLanguageFile(writeLanguageFile(folder));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            texts.LookupText(u"UI_PopupMessage", u"str31", QStringLiteral("Config error!")));
}
BENCHMARK(BM_LookupLastSectionOfLargeLanguageFile)->Unit(benchmark::kMicrosecond);

} // namespace
