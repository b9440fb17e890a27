// placeholder for a module with no sources yet
