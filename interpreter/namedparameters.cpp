/*
 * Stores values in a global table for names starting with '_' and in a stack of local tables,
 * whose top belongs to the running call. The sandbox lays a line's own assignments over a real
 * store and never sets values in it.
 */
#include "interpreter/namedparameters.h"

namespace Interpreter {

bool NamedParameters::get(const std::string& name, double& value)
{
    const Table& table = table_for(name);
    const auto it = table.find(name);
    if (it == table.end())
        return false;
    value = it->second;
    return true;
}

void NamedParameters::set(const std::string& name, double value)
{
    table_for(name)[name] = value;
}

bool NamedParameters::exists(const std::string& name)
{
    const Table& table = table_for(name);
    return table.find(name) != table.end();
}

void NamedParameters::clear()
{
    globals_.clear();
    locals_.assign(1, Table());
}

void NamedParameters::pop_scope()
{
    // The bottom table, the main program's scope, is never popped.
    if (locals_.size() > 1)
        locals_.pop_back();
}

bool NamedParameterSandbox::get(const std::string& name, double& value)
{
    const auto it = assigned_.find(name);
    if (it != assigned_.end()) {
        value = it->second;
        return true;
    }
    // Always reports found: an unset name, or a missing real store, reads 0 so that parsing goes
    // on.
    if (!real_ || !real_->get(name, value))
        value = 0;
    return true;
}

bool NamedParameterSandbox::exists(const std::string& name)
{
    return assigned_.count(name) != 0 || (real_ && real_->exists(name));
}

} // namespace Interpreter
