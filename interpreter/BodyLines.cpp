#include "interpreter/BodyLines.h"

#include "interpreter/Dispatch.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Statements.h"

// KINDRA_THREADED_DISPATCH: the build has the threaded run loop and takes it by default.
#ifndef KINDRA_THREADED_DISPATCH
#define KINDRA_THREADED_DISPATCH 0
#endif

namespace kindra {

bool DispatchBuilt(TDispatch dispatch)
{
    switch (dispatch) {
    case TDispatch::Threaded: return KINDRA_THREADED_DISPATCH != 0;
    case TDispatch::Switch: return true;
    }
    return false;
}

TDispatch DefaultDispatch() { return KINDRA_THREADED_DISPATCH != 0 ? TDispatch::Threaded : TDispatch::Switch; }

uint64_t ExecuteBodyLines(TInterpreter& in, int32_t& cursor, uint64_t budget)
{
#if KINDRA_THREADED_DISPATCH
    if (in.Dispatch == TDispatch::Threaded)
        return detail::ThreadedBodyLines(in, cursor, budget);
#endif
    return detail::SwitchBodyLines(in, cursor, budget);
}

void ExecuteBodyLine(TInterpreter& in, int32_t& cursor)
{
    int32_t at = cursor;
    if (ExecuteBodyLines(in, at, 1) == 0)
        return;
    cursor = in.LastError.Stopped ? at : at - 1;
}

} // namespace kindra
