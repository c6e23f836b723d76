/*
 * Snapshots named environment variables when built and restores each when destroyed: a variable
 * that had a value is set back, one that was unset is unset again.
 */
#pragma once

#include <initializer_list>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <utility>

namespace testing_support {

// Remembers environment variables and puts them back (set or unset) when it goes.
class EnvironmentScope final
{
public:
    explicit EnvironmentScope(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            // std::optional tells an unset variable apart from one set to an empty value.
            std::optional<QByteArray> value;
            if (qEnvironmentVariableIsSet(name))
                value = qgetenv(name);
            m_saved.append({name, value});
        }
    }
    ~EnvironmentScope()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    // Copying is deleted so that exactly one object restores the variables.
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

    // Unsets every remembered variable.
    void clear()
    {
        for (const auto& saved : m_saved)
            qunsetenv(saved.first);
    }

private:
    // Only the name pointers are kept, so each name must outlive the scope; string literals do.
    QList<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

} // namespace testing_support
