/*
 * Parses the bytes of a camera settings file into rows of 34 values. decodeText picks an encoding
 * from the byte-order mark and splitLines cuts the text into lines. bindHeader maps each field
 * position of the first line to a column, and readRow uses that binding for every later line.
 * loadCameraSettingsFile checks that the file opens and fits the size limit before handing its
 * bytes to the same parser.
 */
#include "batch/CameraSettingsReader.h"

#include <algorithm>
#include <QFile>
#include <QStringDecoder>

namespace batch {

namespace {

// Caps the fields read per line, which keeps every visited position a valid index into Binding.
constexpr int kMaxFieldPositions = 256;
constexpr int kUnbound = -1;

using Binding = std::array<int, kMaxFieldPositions>;

QString decodeText(QByteArrayView bytes)
{
    // The two mark bytes are skipped before decoding. TABs then become commas, so the same comma
    // splitting serves every encoding.
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(bytes.sliced(2));
        text.replace(u'\t', u',');
        return text;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    return QString::fromLocal8Bit(bytes);
}

// The lines of the text: each ends at LF, and a CR before it is dropped; text after the
// last LF is a line of its own when there is any.
QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    // The loop runs only while start is inside the text, so a trailing LF adds no empty line and
    // empty text yields no lines at all.
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line);
        start = end + 1;
    }
    return lines;
}

// Calls visit(position, field) for the comma-separated fields of a line, at most
// kMaxFieldPositions of them. An empty line has one empty field.
template <typename Visit> void forEachField(QStringView line, Visit visit)
{
    qsizetype start = 0;
    // When a line has more than 256 fields, everything after the 256th comma-separated field is
    // dropped.
    for (int position = 0; position < kMaxFieldPositions; ++position) {
        const qsizetype comma = line.indexOf(u',', start);
        visit(position, line.sliced(start, (comma < 0 ? line.size() : comma) - start));
        if (comma < 0)
            return;
        start = comma + 1;
    }
}

Binding bindHeader(QStringView header)
{
    Binding binding;
    binding.fill(kUnbound);
    forEachField(header, [&binding](int position, QStringView field) {
        // The first column whose header text equals the field binds it; a field that matches no
        // header text stays unbound.
        for (int column = 0; column < kCameraSettingsColumnCount; ++column) {
            if (field == cameraSettingsHeader(column)) {
                binding[static_cast<std::size_t>(position)] = column;
                return;
            }
        }
    });
    return binding;
}

QList<int> boundColumns(const Binding& binding)
{
    QList<int> columns;
    for (const int column : binding) {
        // A column named at several positions is listed once; sorting gives column order, not
        // header order.
        if (column != kUnbound && !columns.contains(column))
            columns.append(column);
    }
    std::sort(columns.begin(), columns.end());
    return columns;
}

CameraSettingsRow readRow(QStringView line, const Binding& binding)
{
    CameraSettingsRow row;
    forEachField(line, [&row, &binding](int position, QStringView field) {
        // A data line with fewer fields than the header leaves the remaining bound columns empty.
        const int column = binding[static_cast<std::size_t>(position)];
        if (column != kUnbound)
            row[static_cast<std::size_t>(column)] = field.toString();
    });
    return row;
}

} // namespace

CameraSettingsReadResult readCameraSettingsBytes(QByteArrayView bytes)
{
    const QString text = decodeText(bytes);
    const QList<QStringView> lines = splitLines(text);
    // Only input with no line at all, such as zero bytes, ends here. A header that names no column
    // still gives Ok, with empty headerColumns.
    if (lines.isEmpty())
        return {.code = CameraSettingsReadCode::NoHeader,
                .rows = {},
                .errorText = {},
                .headerColumns = {}};

    const Binding binding = bindHeader(lines.front());
    CameraSettingsReadResult result{.code = CameraSettingsReadCode::Ok,
                                    .rows = {},
                                    .errorText = {},
                                    .headerColumns = boundColumns(binding)};
    for (qsizetype i = 1; i < lines.size(); ++i)
        result.rows.append(readRow(lines[i], binding));
    return result;
}

CameraSettingsReadResult loadCameraSettingsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {.code = CameraSettingsReadCode::CannotOpen,
                .rows = {},
                .errorText = file.errorString(),
                .headerColumns = {}};
    }
    // One byte more than allowed tells a file at the limit from a larger one.
    const QByteArray bytes = file.read(kMaxCameraSettingsFileBytes + 1);
    // A read failure after a successful open is also reported as CannotOpen, with the device's
    // error text.
    if (file.error() != QFileDevice::NoError) {
        return {.code = CameraSettingsReadCode::CannotOpen,
                .rows = {},
                .errorText = file.errorString(),
                .headerColumns = {}};
    }
    // A file of exactly 16777216 bytes reads in full and passes; one more byte makes the read
    // return 16777217 and the file is refused.
    if (bytes.size() > kMaxCameraSettingsFileBytes) {
        return {.code = CameraSettingsReadCode::TooLarge,
                .rows = {},
                .errorText = QStringLiteral("The file is larger than %1 bytes.")
                                 .arg(kMaxCameraSettingsFileBytes),
                .headerColumns = {}};
    }
    return readCameraSettingsBytes(bytes);
}

} // namespace batch
