#include "macros/macrocode.h"

wxString MacroAssignments(const Macro& macro)
{
    wxString text;
    for (const MacroArgument& argument : macro.arguments) {
        text << wxString::FromUTF8(argument.ref) << "=" << wxString::FromUTF8(argument.Effective())
             << "; //" << (argument.desc.empty() ? argument.name : argument.desc) << "\n";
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
