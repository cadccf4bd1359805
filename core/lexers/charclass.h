// Character classes of the colourers: ASCII only, whatever the locale.
#pragma once

inline bool IsDigit(int ch)
{
    return ch >= '0' && ch <= '9';
}
inline bool IsLetter(int ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
inline int ToUpperAscii(int ch)
{
    return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
}
