/*
 * A stack of subroutine frames: start_main pushes the main program's record and makes it the
 * owner, and top_name reports the innermost frame's name.
 */
#include "interpreter/internal/subroutinestack.h"

namespace Interpreter {

void SubroutineStack::start_main()
{
    SubInfo main_record;
    main_record.name = MAIN_NAME;
    main_record.kind = OWORD_NONE;
    frames_.push_back(main_record);
    owner_ = MAIN_NAME;
}

const std::string& SubroutineStack::top_name() const
{
    // Static, so the returned reference stays valid after the call even while the stack is empty.
    static const std::string main_name(MAIN_NAME);
    return frames_.empty() ? main_name : frames_.back().name;
}

} // namespace Interpreter
