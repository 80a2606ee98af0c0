#pragma once

// The program's start: Main decides whether it may run, has the municipality table written and
// runs Avvio, which shows the splash window and then the calculation window inside the main frame.
// Main returns whether windows are open, that is whether the event loop is to run.
bool Main();
void Avvio();
