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
    // No handler in the loops themselves: any would cost every line its registers. The
    // calls that can fail say where the run stood instead.
    in.UnwoundCursor = TInterpreter::NoLine;
    try {
#if KINDRA_THREADED_DISPATCH
        if (in.Dispatch == TDispatch::Threaded)
            return detail::ThreadedBodyLines(in, cursor, budget);
#endif
        return detail::SwitchBodyLines(in, cursor, budget);
    } catch (...) {
        if (in.UnwoundCursor == TInterpreter::NoLine && in.Trace != nullptr && in.Trace->OutOfMemory())
            in.UnwoundCursor = in.Trace->MemoryRanOutAt();
        if (in.UnwoundCursor != TInterpreter::NoLine)
            cursor = in.UnwoundCursor;
        throw;
    }
}

void ExecuteBodyLine(TInterpreter& in, int32_t& cursor)
{
    int32_t at = cursor;
    try {
        if (ExecuteBodyLines(in, at, 1) == 0)
            return;
    } catch (...) {
        // The walk stops on the line whose work failed, where a jump may have taken it.
        cursor = at;
        throw;
    }
    cursor = in.LastError.Stopped ? at : at - 1;
}

} // namespace kindra
