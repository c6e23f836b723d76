/*
 * Wraps QLibrary so that a library is handed out only once it has loaded and is unloaded when the
 * wrapper is destroyed. load is the only way to create one, and resolve and filePath forward to
 * the held QLibrary.
 */
#include "platform/SharedLibrary.h"

namespace platform {

QString sharedLibraryFileName(const QString& baseName)
{
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("lib") + baseName + QStringLiteral(".dylib");
#else
    return QStringLiteral("lib") + baseName + QStringLiteral(".so");
#endif
}

std::unique_ptr<SharedLibrary> SharedLibrary::load(const QString& filePath)
{
    auto library = std::make_unique<QLibrary>(filePath);
    if (!library->load())
        return nullptr;
    // Uses new because make_unique cannot reach the private constructor. Every SharedLibrary
    // therefore holds a library that has loaded.
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(std::move(library)));
}

SharedLibrary::SharedLibrary(std::unique_ptr<QLibrary> library) : m_library(std::move(library)) {}

SharedLibrary::~SharedLibrary()
{
    // Function pointers obtained through resolve must not be called after this unload.
    m_library->unload();
}

QFunctionPointer SharedLibrary::resolve(const char* functionName)
{
    return m_library->resolve(functionName);
}

QString SharedLibrary::filePath() const
{
    return m_library->fileName();
}

} // namespace platform
