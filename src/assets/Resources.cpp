// The resource table.
