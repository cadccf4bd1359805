// Descriptions of GCMC functions, statements and units, from
// "gcmc_code_defs.ini", looked up by the word under the mouse.
#pragma once

#include <map>
#include <string>

#include "codedesc/icodedescription.h"

class GcmcCodeDescription : public ICodeDescription {
public:
    // Reads the descriptions from path (an unreadable file gives none).
    // colours gives the "fclr" of the GCMC styles (7 for the names); without
    // it every name is red.
    explicit GcmcCodeDescription(const std::string& path, StyleColourLookup colours = StyleColourLookup());
    GcmcCodeDescription(std::map<std::string, std::string> descriptions,
                        StyleColourLookup colours = StyleColourLookup());

    // The line is not used; the word is matched case-sensitively.
    bool Find(const std::string& line, const std::string& word) override;
    int Type() const override { return CODE_DESCRIPTION_GCMC; }
    std::string GetColour(const std::string& name) const override;

    const std::map<std::string, std::string>& Descriptions() const { return m_descriptions; }

private:
    std::map<std::string, std::string> m_descriptions;
    StyleColourLookup m_colours;
};
