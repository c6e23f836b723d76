// Fuzz entry point of the CGI and param.cgi answer readers: any bytes as a camera answer.
#include "http/CgiAnswer.h"
#include "http/ParamAnswer.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the capacity, the rest is the answer.
    const qsizetype capacity = data[0];
    const QByteArrayView answer(reinterpret_cast<const char*>(data + 1),
                                static_cast<qsizetype>(size - 1));

    for (const char* key : {"statusCode", "addressType", "CH1.enabled", "k"}) {
        QByteArray value;
        const bool found = http::GetResponseValueCleared(answer, key, value, capacity);
        // A value found is shorter than the capacity and lies on one line.
        if (found && (value.size() >= capacity || value.contains('\n') || value.isEmpty()))
            __builtin_trap();
        if (!found && !value.isEmpty())
            __builtin_trap();
        if (const auto text = http::FindKeyValue(answer, key); text && text->contains('\n'))
            __builtin_trap();
    }
    http::StatusCodeCharacter(answer);
    http::StatusStringText(answer);
    http::DecimalValue(answer);

    for (const char* name : {"Image.I0.Appearance.Resolution", "Network.IPAddress"}) {
        const auto value = http::ParamValue(answer, name);
        if (value && (value->contains('\n') || (http::IsListParam(name) && value->contains(','))))
            __builtin_trap();
        if (value && http::ResolutionSize(*value).isEmpty())
            __builtin_trap();
    }
    return 0;
}
