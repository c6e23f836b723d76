/*
 * Turns batch upgrade's --firmware values into one FirmwareImages, taking them in order and
 * refusing the whole list at the first bad value. Each value goes through addImage, which splits
 * it, checks it against the images taken so far and against the file on disk, and only then
 * records it.
 */
#include "cli/FirmwareArguments.h"

#include "cli/FileArguments.h"

namespace cli {

namespace {

using CheckedImages = Checked<batch::FirmwareImages>;

const QString kOption = QStringLiteral("--firmware");
const QString kExpected = QStringLiteral("a firmware image file");

// Takes one value into images; the problem line when it cannot be taken.
QString addImage(const QString& value, batch::FirmwareImages& images)
{
    // The first "=" splits model from path: "TRV-8310=/images/a.bin" gives model "TRV-8310" and
    // path "/images/a.bin", while a value with no "=" is the path for every camera.
    const qsizetype equals = value.indexOf(u'=');
    const QString model = equals < 0 ? QString() : value.left(equals);
    const QString path = equals < 0 ? value : value.mid(equals + 1);
    if (equals >= 0 && (model.isEmpty() || path.isEmpty()))
        return QStringLiteral("--firmware \"%1\": expected PATH or MODEL=PATH, e.g. "
                              "TRV-8310=/images/trv-8310.bin")
            .arg(value);
    if (equals < 0 && !images.defaultImage.isEmpty())
        return QStringLiteral("--firmware \"%1\": an image for every camera was given already "
                              "(\"%2\"): expected one PATH, and MODEL=PATH for other models")
            .arg(value, images.defaultImage);
    if (equals >= 0 && images.byModel.contains(model))
        return QStringLiteral("--firmware \"%1\": model %2 was given an image already (\"%3\"): "
                              "expected one image per model")
            .arg(value, model, images.byModel.value(model));
    // Duplicates are caught before the file is touched, and images changes only after every check
    // has passed.
    if (const QString problem = inputFileProblem(kOption, path, kExpected); !problem.isEmpty())
        return problem;
    if (equals < 0)
        images.defaultImage = path;
    else
        images.byModel.insert(model, path);
    return {};
}

} // namespace

Checked<batch::FirmwareImages> checkFirmwareImages(const QStringList& values)
{
    // No --firmware at all is refused, because the upgrade would have no image to send.
    if (values.isEmpty())
        return CheckedImages::refused(
            QStringLiteral("batch upgrade needs --firmware PATH or --firmware MODEL=PATH"));
    batch::FirmwareImages images;
    for (const QString& value : values) {
        if (const QString problem = addImage(value, images); !problem.isEmpty())
            return CheckedImages::refused(problem);
    }
    return {images, {}};
}

} // namespace cli
