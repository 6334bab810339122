// The foundation's modules arrive with the start-up issue.
