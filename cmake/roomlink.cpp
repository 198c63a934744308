// The program of a room's link check (app/CMakeLists.txt, headlessrooms):
// every file of one room linked with only the rooms below it, so that a
// call up the rooms' order leaves a symbol undefined and the build stops.
// Never run.
int main() {
    return 0;
}
