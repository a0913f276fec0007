vantorsim-command 1
action swipe
reader 2
track 1 %B1234^D/J^4912?
track 2 ;34=491^Dd-lrc 3
end
