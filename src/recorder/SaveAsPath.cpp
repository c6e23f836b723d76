/*
 * Appends a fixed extension to a chosen path unless the path already ends with it in exactly that
 * case, so "sites.CSV" becomes "sites.CSV.csv".
 */
#include "recorder/SaveAsPath.h"

namespace recorder {

namespace {

QString withSuffix(const QString& path, const QString& suffix)
{
    return path.endsWith(suffix, Qt::CaseSensitive) ? path : path + suffix;
}

} // namespace

QString siteListSaveAsPath(const QString& chosenPath)
{
    return withSuffix(chosenPath, QStringLiteral(".csv"));
}

QString siteFileSaveAsPath(const QString& chosenPath)
{
    return withSuffix(chosenPath, QStringLiteral(".xml"));
}

} // namespace recorder
