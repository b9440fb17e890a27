// Placeholder until the engine start exists.
int main() { return 0; }
