#pragma once
// Whether a debugger (a tracer) is attached to the process; Linux reports the tracer in
// /proc/self/status.
bool DepuradorAnexado();
