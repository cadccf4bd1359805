// A fuzz input read as a command line: arguments separated by NUL bytes,
// at most 64 of them.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> NulSeparatedArguments(const std::string& input, std::vector<std::string> args = {})
{
    size_t start = 0;
    while (start <= input.size() && args.size() < 64) {
        const size_t end = input.find('\0', start);
        args.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return args;
}
