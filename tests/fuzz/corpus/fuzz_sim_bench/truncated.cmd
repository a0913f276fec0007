vantorsim-command 1
action unplug
reader 1
