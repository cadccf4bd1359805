// Reading and assigning named parameters #<name> in a block.
#include "interpreter/cmdparser.h"
#include "interpreter/messages.h"

namespace Interpreter {

// Called with pos_ on '<', this leaves pos_ just after '>'. The empty name #<> fails, as does a
// line that ends before '>'.
bool CmdParser::read_parameter_name(std::string& name)
{
    ++pos_; // the '<'
    const int start = pos_;
    while (peek() != '\0' && peek() != '>')
        ++pos_;
    if (peek() != '>' || pos_ == start)
        return fail(RESULT_SEMANTIC, "Bad named parameter name");
    name.assign(line_ + start, static_cast<size_t>(pos_ - start));
    ++pos_; // the '>'
    return true;
}

// In exists_mode, the result is 1 or 0 instead of the value, so an unset name is no error there.
bool CmdParser::read_named_parameter(double& value, bool exists_mode)
{
    ++pos_; // the '#'
    std::string name;
    if (!read_parameter_name(name))
        return false;
    if (exists_mode) {
        value = named_->exists(name) ? 1.0 : 0.0;
        return true;
    }
    if (!named_->get(name, value))
        return fail(RESULT_SEMANTIC, "Named parameter #<%s> is not defined", name.c_str());
    return true;
}

bool CmdParser::read_set_named_parameter()
{
    ++pos_; // the '#'
    std::string name;
    if (!read_parameter_name(name))
        return false;
    // Only '=' right after '>' is accepted. The parameter is set only after read_real_value
    // succeeds, so a bad value leaves it unchanged.
    if (peek() != '=')
        return fail(RESULT_SEMANTIC, "Equal sign missing in parameter setting");
    ++pos_;
    double value = 0;
    if (!read_real_value(value))
        return false;
    // Stored at once, like a numbered parameter.
    named_->set(name, value);
    return true;
}

} // namespace Interpreter
