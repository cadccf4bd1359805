// Named parameters #<name>: a name beginning with '_' is global, any other
// is local to the subroutine call that set it (or to the main program).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace Interpreter {

// What the block parser needs to read and assign named parameters.
class INamedParameters {
public:
    virtual ~INamedParameters() = default;
    // False when the parameter was never set in its scope.
    virtual bool get(const std::string& name, double& value) = 0;
    virtual void set(const std::string& name, double value) = 0;
    virtual bool exists(const std::string& name) = 0;
};

class NamedParameters : public INamedParameters {
public:
    NamedParameters() { clear(); }

    bool get(const std::string& name, double& value) override;
    void set(const std::string& name, double value) override;
    bool exists(const std::string& name) override;

    // Every value forgotten; one (main program) local scope left.
    void clear();
    // A subroutine call starts with no local names and gets back the
    // caller's when it returns.
    void push_scope() { locals_.emplace_back(); }
    void pop_scope();

    static bool is_global(const std::string& name) { return !name.empty() && name[0] == '_'; }

private:
    using Table = std::unordered_map<std::string, double>;
    Table& table_for(const std::string& name) { return is_global(name) ? globals_ : locals_.back(); }

    Table globals_;
    std::vector<Table> locals_;
};

// The named parameters seen by a line that is read but not executed:
// assignments stay with that line, and a name never set reads as 0, since
// the value is not used.
class NamedParameterSandbox : public INamedParameters {
public:
    explicit NamedParameterSandbox(INamedParameters* real) : real_(real) {}

    bool get(const std::string& name, double& value) override;
    void set(const std::string& name, double value) override { assigned_[name] = value; }
    bool exists(const std::string& name) override;

private:
    INamedParameters* real_;
    std::unordered_map<std::string, double> assigned_;
};

} // namespace Interpreter
