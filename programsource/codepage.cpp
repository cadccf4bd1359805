#include "programsource/codepage.h"

#include <cerrno>

#include <iconv.h>

namespace {

class Converter {
public:
    Converter(const std::string& to, const std::string& from) : m_cd(::iconv_open(to.c_str(), from.c_str())) {}
    ~Converter()
    {
        if (IsOpen())
            ::iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in; false at the first sequence that cannot be
    // converted, whose offset in goes to failedAt.
    bool Convert(std::string_view in, std::string& out, std::size_t* failedAt)
    {
        out.clear();
        char* source = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char buffer[4096];
        while (left > 0) {
            char* target = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t result = ::iconv(m_cd, &source, &left, &target, &room);
            out.append(buffer, static_cast<std::size_t>(target - buffer));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                if (failedAt)
                    *failedAt = in.size() - left;
                return false;
            }
        }
        // A code page that keeps a shift state ends it here.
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

const std::vector<CodePageInfo>& OfferedCodePages()
{
    static const std::vector<CodePageInfo> pages = {
        {"WINDOWS-1251", "Windows-1251"}, {"KOI8-R", "KOI8-R"},
        {"IBM866", "CP866"},              {"ISO-8859-5", "ISO-8859-5"},
        {"WINDOWS-1252", "Windows-1252"}, {"ISO-8859-1", "ISO-8859-1"},
        {"ISO-8859-15", "ISO-8859-15"},   {"WINDOWS-1250", "Windows-1250"},
        {"ISO-8859-2", "ISO-8859-2"},
    };
    return pages;
}

std::string CodePageShownName(std::string_view name)
{
    for (const CodePageInfo& page : OfferedCodePages())
        if (name == page.name)
            return page.shown;
    return std::string(name);
}

bool IsKnownCodePage(std::string_view name)
{
    return !name.empty() && Converter("UTF-8", std::string(name)).IsOpen();
}

bool DecodeCodePage(std::string_view bytes, std::string_view name, std::string& utf8)
{
    Converter converter("UTF-8", std::string(name));
    return converter.IsOpen() && converter.Convert(bytes, utf8, nullptr);
}

bool EncodeCodePage(std::string_view utf8, std::string_view name, std::string& bytes,
                    std::size_t* failedAt)
{
    Converter converter(std::string(name), "UTF-8");
    return converter.IsOpen() && converter.Convert(utf8, bytes, failedAt);
}

std::string DefaultCodePage(std::string_view preference, std::string_view languageCode)
{
    std::string name(preference);
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (IsKnownCodePage(name))
        return name;
    return languageCode == "ru" ? "WINDOWS-1251" : "ISO-8859-1";
}
