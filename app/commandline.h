#ifndef COMMANDLINE_H
#define COMMANDLINE_H

// "gigbell --help" and "gigbell --version" are answered on the terminal
// before anything needs a display: the arguments are looked at before the
// application object exists, and only these two (with their short forms)
// stop the start. Every other argument goes to the application object as it
// always did.
namespace CommandLine {

// When the arguments ask for the help or the version, prints it and returns
// true with the exit status in *status; otherwise returns false.
bool answer(int argc, char **argv, int *status);

} // namespace CommandLine

#endif // COMMANDLINE_H
