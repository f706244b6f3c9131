#pragma once
// How long a test waits for what it expects (a window active, a process ended, a file written) before it
// takes it for a hang. It guards, it never measures: a wait that is met returns at once, so the figure is
// sized for a machine ten times slower than an idle one, beside other work, and is the same for every
// suite. A wait that only probes whether something happens at all (and is fine when it does not) keeps
// its own short time.
inline constexpr int AttenteMaximale = 120000;
