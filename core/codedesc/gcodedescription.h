// Descriptions of the G codes, M codes and axis, spindle and feed words of a
// G-code line, from "code_defs.ini", with the line's word values filled in.
#pragma once

#include <map>
#include <string>

#include "codedesc/describedline.h"
#include "codedesc/icodedescription.h"
#include "codedesc/scratchparameters.h"
#include "interpreter/cmdparser.h"

class GCodeDescription : public ICodeDescription {
public:
    // Reads the templates from path (an unreadable file gives none).
    // parameters is the application's parameter store, read when a line
    // refers to parameters; the described line's own assignments are not
    // stored there. colours gives the "fclr" of the G-code styles (3 for G
    // names, 4 for M names); without it every name is red.
    GCodeDescription(const std::string& path, Interpreter::IEnvironment* parameters,
                     StyleColourLookup colours = StyleColourLookup());
    GCodeDescription(std::map<int, std::string> templates, Interpreter::IEnvironment* parameters,
                     StyleColourLookup colours = StyleColourLookup());

    // The word is not used: every code of the whole line is listed.
    bool Find(const std::string& line, const std::string& word) override;
    int Type() const override { return CODE_DESCRIPTION_GCODE; }
    std::string GetColour(const std::string& name) const override;

    const std::map<int, std::string>& Templates() const { return m_templates; }

private:
    void AddGCode(int key);
    void AddMCode(int number);
    void AddWord(int key);

    std::map<int, std::string> m_templates;
    ScratchParameters m_parameters;
    Interpreter::CmdParser m_parser;
    DescribedLine m_line;
    StyleColourLookup m_colours;
};
