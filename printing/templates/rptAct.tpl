# The act of completed works (report 25). Its load step sets the captions in the
# document language and the worker in lRep(5); the header writes the number line, the
# introductory sentence, the parties' requisites in the signature frame and the document
# barcode under the subtitle, on every page.
Page rptAct Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Frame Frame1 Left=30 Top=20 Width=540 Height=140
  Label lRep(7) Left=0 Top=0 Width=170 Height=20 Caption="Акт №" FontSize=13 FontBold=True Alignment=1
  Label lDat(7) Left=172 Top=0 Width=368 Height=20 Caption="" FontSize=13 FontBold=True
  Label lRep(1) Left=0 Top=22 Width=540 Height=14 Caption="выполненных работ (оказанных услуг)" FontSize=10 Alignment=2
  Shape shBC(0) Left=0 Top=38 Width=1 Height=1 Visible=False
  Label lRep(13) Left=330 Top=40 Width=60 Height=12 Caption="Оформил"
  Label lRep(14) Left=390 Top=40 Width=150 Height=12 Caption=""
  Label lRep(6) Left=0 Top=66 Width=540 Height=12 Caption="" Visible=False
  Label lRep(2) Left=0 Top=68 Width=540 Height=44 Caption="" FontSize=9
  Label lDat(5) Left=0 Top=116 Width=265 Height=12 Caption=""
  Label lDat(6) Left=275 Top=116 Width=265 Height=12 Caption=""
End
Frame fmHeader Left=30 Top=162 Width=540 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=30 Height=24 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=29.3 Top=0 Width=290 Height=24 Caption="Наименование" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=318.6 Top=0 Width=45 Height=24 Caption="Ед.изм." BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(24) Left=362.9 Top=0 Width=47.25 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=409.45 Top=0 Width=70 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=478.75 Top=0 Width=61.25 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=30 Top=185.3 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=59.3 Top=185.3 Width=290 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=348.6 Top=185.3 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=392.9 Top=185.3 Width=47.25 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=439.45 Top=185.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=508.75 Top=185.3 Width=61.25 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame frSign Left=30 Top=500 Width=540 Height=200 Visible=False
  Label lRep(16) Left=0 Top=0 Width=540 Height=26 Caption="Работы выполнены в полном объеме , в установленные сроки и с надлежащим качеством. Стороны претензий друг к другу не имеют." FontSize=9
  Label lRep(11) Left=0 Top=32 Width=265 Height=12 Caption="Исполнитель" FontBold=True FontSize=9
  Label lDat(0) Left=0 Top=46 Width=265 Height=110 Caption=""
  Label lRep(12) Left=275 Top=32 Width=265 Height=12 Caption="Заказчик" FontBold=True FontSize=9
  Label lDat(9) Left=275 Top=46 Width=265 Height=110 Caption=""
  Label lRep(0) Left=0 Top=166 Width=35 Height=12 Caption="Сдал"
  Line lnSign(0) X1=35 Y1=178 X2=135 Y2=178
  Label lRep(17) Left=60 Top=180 Width=60 Height=10 Caption="(подпись)" FontSize=6
  Label lRep(5) Left=140 Top=166 Width=125 Height=12 Caption=""
  Label lRep(3) Left=275 Top=166 Width=40 Height=12 Caption="Принял"
  Line lnSign(1) X1=315 Y1=178 X2=415 Y2=178
  Label lRep(18) Left=340 Top=180 Width=60 Height=10 Caption="(подпись)" FontSize=6
  Label lRep(8) Left=420 Top=166 Width=120 Height=12 Caption=""
End
Frame fmFooter Left=30 Top=790 Width=540 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=290 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
