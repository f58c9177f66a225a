#pragma once
// Memory running out is std::bad_alloc at every level below the click, the exact arithmetic of
// the details and of the exact mode included: a click, its details or a batch line throws it,
// and the program answers it as it answers any other, never by the arithmetic library's abort().
// Every program calls this once at its start, before its first click.
//   InstallOutOfMemoryHook(); then
//     the details of a click whose exact value needs more memory than is left
//       -> std::bad_alloc out of OutcomeToDetails; the window, the page go on
//     a batch line in the exact mode likewise   -> the command line's status 4
void InstallOutOfMemoryHook();
