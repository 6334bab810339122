#pragma once
// The program's catalogue: the one place that knows every part. It registers the
// windows and jobs that other parts reach by name (foundation/Registry.h), and hands the
// foundation what it must call above itself: the follow-ups of a login and the schema
// upgrade's conversions of old rows.

// Registers every window and job of the program that exists and connects the
// foundation's calls upward (called once at start; again by tests that put it back).
void RegisterProgramParts();

// The account window's documents filled into the centre's Excel blanks, as jobs.
void RegisterExcelBlankJobs();

// The parts of RegisterProgramParts that connect the foundation upward.
void ConnectLoginFollowUps();
void ConnectSchemaConversions();
