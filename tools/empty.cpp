// Keeps a library target valid while its source list is still empty.
