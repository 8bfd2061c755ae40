#pragma once
// What every fuzz target does before its first input: a quiet log (an input may log on every
// run, and millions of lines help nobody) and the scratch folder as the writable directory.
void prepareFuzzRun();
// Called after each input: the log's memory is dropped so a long run does not grow.
void endFuzzInput();
