#pragma once

#include <memory>
#include <QLibrary>
#include <QString>

namespace platform {

// File name of a shared library on this platform ("Setup" -> "libSetup.so").
QString sharedLibraryFileName(const QString& baseName);

// A shared library loaded by file path and kept loaded for the object's lifetime.
class SharedLibrary final
{
public:
    // Loads the library at filePath; nothing when it is missing or cannot be loaded.
    static std::unique_ptr<SharedLibrary> load(const QString& filePath);

    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    ~SharedLibrary();

    // Address of the exported function with that name, or null.
    QFunctionPointer resolve(const char* functionName);
    QString filePath() const;

private:
    explicit SharedLibrary(std::unique_ptr<QLibrary> library);
    std::unique_ptr<QLibrary> m_library;
};

} // namespace platform
