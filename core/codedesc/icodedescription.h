// What the editor's tip window asks for the line under the mouse: a list of
// entries (a code name and its description) collected by Find.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct CodeEntry {
    std::string name;
    std::string text; // may hold line feeds
};

// Colours are handed over as text the toolkit's colour parser understands:
// a colour name ("BLACK") or "#RRGGBB".
extern const char* const kDefaultDescriptionColour; // red, "#FF0000"

// The "fclr" text of a style of the file type the descriptions belong to;
// empty when the style is missing.
using StyleColourLookup = std::function<std::string(int styleNumber)>;

enum CodeDescriptionType {
    CODE_DESCRIPTION_GCODE = 1,
    CODE_DESCRIPTION_GCMC = 2,
};

class ICodeDescription {
public:
    virtual ~ICodeDescription();

    // Collects the entries for a line and the word under the mouse (narrow
    // texts as the editor hands them over); true when there is something to
    // show. The base version empties the list and returns false.
    virtual bool Find(const std::string& line, const std::string& word);
    virtual int Type() const = 0;
    virtual bool IsEmpty() const;
    // False when the list is empty; else the cursor goes to the first entry.
    virtual bool GetFirst(std::string& name, std::string& text);
    // The next entry; false once the cursor passes the end.
    virtual bool GetNext(std::string& name, std::string& text);
    // Colour of an entry's name; red in the base version.
    virtual std::string GetColour(const std::string& name) const;

    const std::vector<CodeEntry>& Entries() const { return m_entries; }

protected:
    void Clear();
    void Add(std::string name, std::string text);

private:
    std::vector<CodeEntry> m_entries;
    std::size_t m_cursor = 0;
};
