#pragma once

#include <QString>
#include <utility>

namespace cli {

// A command-line value checked before any network traffic: the value to use (written the
// way the session expects it), or one line for the user naming the bad value and what is
// expected.
template <typename T> struct Checked
{
    T value{};
    QString problem; // empty when the value is good

    bool ok() const { return problem.isEmpty(); }
    static Checked refused(QString why) { return {T{}, std::move(why)}; }
};

} // namespace cli
