#include "macros/macrocode.h"

namespace {

// A text as the rest of a "//" comment: a line break in it would end the
// comment and make the rest code.
wxString OneLine(wxString text)
{
    for (auto it = text.begin(); it != text.end(); ++it)
        if (*it < 0x20 || *it == 0x2028 || *it == 0x2029)
            *it = ' ';
    return text;
}

} // namespace

wxString MacroAssignments(const Macro& macro)
{
    wxString text;
    for (const MacroArgument& argument : macro.arguments) {
        text << wxString::FromUTF8(argument.ref) << "=" << wxString::FromUTF8(argument.Effective()) << "; //"
             << OneLine(argument.desc.empty() ? argument.name : argument.desc) << "\n";
    }
    text << "\n";
    if (!macro.function.empty())
        text << macro.function << ";\n";
    return text;
}

wxString MacroIncludeLine(const Macro& macro)
{
    if (macro.include.empty())
        return wxString();
    return wxString::Format("include(\"%s\");\n", macro.include);
}

std::string MacroDefines(const Macro& macro)
{
    std::string defines;
    for (const MacroArgument& argument : macro.arguments)
        defines += argument.ref + "=" + argument.Effective() + ";";
    return defines;
}
