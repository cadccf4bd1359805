/*
 * Wraps an iconv descriptor in Converter, which opens it for a pair of encodings, closes it when
 * destroyed and converts a whole input through a fixed buffer. CanConvertText and ConvertText each
 * open a fresh converter for the call.
 */
#include "programsource/iconvtext.h"

#include <cerrno>

#include <iconv.h>

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(::iconv_open(to, from)) {}
    ~Converter()
    {
        if (IsOpen())
            ::iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as (iconv_t)-1, not as null.
    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    bool Convert(std::string_view in, std::string& out, std::size_t* failedAt)
    {
        out.clear();
        // iconv takes a non-const input pointer but only reads through it.
        char* source = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char buffer[4096];
        while (left > 0) {
            char* target = buffer;
            std::size_t room = sizeof buffer;
            // Each call fills at most the 4 KiB buffer; E2BIG only means the buffer is full, so
            // its output is kept and the loop carries on where iconv stopped.
            const std::size_t result = ::iconv(m_cd, &source, &left, &target, &room);
            out.append(buffer, static_cast<std::size_t>(target - buffer));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // left counts the input not yet converted, so in.size() - left is the offset of
                // the sequence that failed.
                if (failedAt)
                    *failedAt = in.size() - left;
                return false;
            }
        }
        // An encoding that keeps a shift state ends it here.
        char* target = buffer;
        std::size_t room = sizeof buffer;
        if (::iconv(m_cd, nullptr, nullptr, &target, &room) == static_cast<std::size_t>(-1))
            return false;
        out.append(buffer, static_cast<std::size_t>(target - buffer));
        return true;
    }

private:
    iconv_t m_cd;
};

} // namespace

bool CanConvertText(const char* to, const char* from)
{
    return Converter(to, from).IsOpen();
}

bool ConvertText(std::string_view in, const char* to, const char* from, std::string& out, std::size_t* failedAt)
{
    Converter converter(to, from);
    if (!converter.IsOpen()) {
        out.clear();
        return false;
    }
    return converter.Convert(in, out, failedAt);
}
